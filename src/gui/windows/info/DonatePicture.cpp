#include "windows/info/DonatePicture.h"

#include "platform/Controls.h"
#include "platform/Error.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

// The resources are compiled into a static library; a reference to their initialiser keeps the linker from
// dropping them. It must be called outside any namespace.
static void LoadResourceTable() {
    Q_INIT_RESOURCE(resources);
}

namespace {

const QString DefaultSource = QStringLiteral(":/DonatePayPal");

QString& Source() {
    static QString source = DefaultSource;
    return source;
}

// Holds the kept picture as a child of the application object, so the picture goes before the application does.
class PictureKeeper : public QObject {
public:
    using QObject::QObject;
    QPixmap picture;
};

QPixmap& Kept() {
    static QPointer<PictureKeeper> keeper;
    if (!keeper)
        keeper = new PictureKeeper(QCoreApplication::instance());
    return keeper->picture;
}

} // namespace

const QPixmap& DonatePayPal() {
    if (Kept().isNull()) {
        static const bool resourcesLoaded = (LoadResourceTable(), true);
        Q_UNUSED(resourcesLoaded);
        Kept() = QPixmap(Source());
    }
    return Kept();
}

void FitPictureToViewer(platform::ImageViewer* viewer) {
    if (!viewer)
        throw platform::NilObjectError(QStringLiteral("The image viewer"));
    const QPixmap held = viewer->image();
    if (held.isNull())
        return;

    const qreal ratio = viewer->devicePixelRatioF();
    QPixmap fitted(QSize(viewer->width(), viewer->height()) * ratio);
    if (fitted.isNull())
        throw platform::PlatformError(QStringLiteral("The fitted donation picture could not be made"));
    fitted.fill(Qt::transparent);
    {
        QPainter painter(&fitted);
        if (!painter.isActive())
            throw platform::PlatformError(QStringLiteral("The fitted donation picture cannot be drawn on"));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(0, 0, fitted.width(), fitted.height()), held,
                           QRectF(0, 0, held.width(), held.height()));
    }
    fitted.setDevicePixelRatio(ratio);
    viewer->setImage(fitted);
}

void SetDonatePictureSourceForTesting(const QString& source) {
    Source() = source.isEmpty() ? DefaultSource : source;
    Kept() = QPixmap();
}
