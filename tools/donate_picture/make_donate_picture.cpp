// Draws the About window's donation picture: a rounded yellow button with a blue heart, "Donate" and
// "Support Vesmira". Our own drawing, twice the size the About window shows it at, so it stays sharp on
// high-density screens.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The canvas size in pixels. The 6-pixel inset below leaves a 368×198 button.
constexpr int Width = 380;
constexpr int Height = 210;

// Navy is used for the front heart and both texts. Sky is used for the larger heart behind it.
const QColor Navy(0x00, 0x30, 0x87);
const QColor Sky(0x00, 0x9c, 0xde);

// Builds the heart from two mirrored cubics that start and end at the bottom tip (centre.y + s)
// and meet at a notch (centre.y − 0.45s). For example, size 80 gives s 40, a tip 40 below the
// centre and a notch 18 above it.
QPainterPath Heart(QPointF centre, qreal size) {
    QPainterPath path;
    const qreal s = size / 2;
    path.moveTo(centre.x(), centre.y() + s);
    path.cubicTo(centre.x() - 1.4 * s, centre.y() + 0.1 * s, centre.x() - 1.0 * s, centre.y() - 1.1 * s, centre.x(),
                 centre.y() - 0.45 * s);
    path.cubicTo(centre.x() + 1.0 * s, centre.y() - 1.1 * s, centre.x() + 1.4 * s, centre.y() + 0.1 * s, centre.x(),
                 centre.y() + s);
    return path;
}

// Sizes are in pixels, so the layout does not depend on the screen's DPI.
QFont Font(int pixelSize, int weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // Exits with 2 on a usage error and with 1 on a write failure.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_donate_picture OUTPUT.png\n");
        return 2;
    }

    // Filling with transparency keeps the area outside the rounded corners see-through.
    QImage picture(Width, Height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The button spans 6..374 by 6..204. The shadow, shifted 4 down, ends at 208, which is still
    // inside the 210-pixel height.
    const QRectF button(6, 6, Width - 12, Height - 12);
    painter.setPen(Qt::NoPen);
    // The shadow is drawn first, so the button covers it except along the lower edge.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(button.translated(0, 4), 44, 44);

    QLinearGradient fill(button.topLeft(), button.bottomLeft());
    fill.setColorAt(0, QColor(0xff, 0xe0, 0x6b));
    fill.setColorAt(1, QColor(0xf7, 0xb6, 0x00));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0xd9, 0x9a, 0x00), 4));
    painter.drawRoundedRect(button, 44, 44);

    // The smaller navy heart is drawn over the sky one, shifted right and down, so sky shows at
    // the upper left.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Sky);
    painter.drawPath(Heart(QPointF(72, 90), 80));
    painter.setBrush(Navy);
    painter.drawPath(Heart(QPointF(84, 96), 64));

    painter.setPen(Navy);
    painter.setFont(Font(54, QFont::Bold));
    // The text box starts at x 130, just past the furthest control points of either heart (about
    // 128).
    painter.drawText(QRectF(130, 40, 236, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Donate"));
    painter.setFont(Font(28, QFont::DemiBold));
    painter.drawText(QRectF(20, 138, Width - 40, 44), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("Support Vesmira"));
    // Painting must be ended before the image is saved.
    painter.end();

    if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make_donate_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
