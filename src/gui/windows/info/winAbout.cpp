#include "windows/info/winAbout.h"

#include "platform/WindowSettings.h"

#include "app/App.h"
#include "windows/info/Links.h"
#include "text/Text.h"
#include "windows/info/DonatePicture.h"
#include "windows/info/winLicense.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstdint>
#include <limits>

namespace {

// The month and year of the credit line: a fixed text, never the clock's or the locale's.
const QString CopywriteDate = QStringLiteral("December 2026");

template <typename T> T* Required(T* object, const QString& what) {
    if (!object)
        throw platform::NilObjectError(what);
    return object;
}

// The settings every control of the window starts with: its name and place, locked to the left and top edges,
// enabled, visible, no tooltip.
platform::ControlDescription Placed(const QString& name, int tab, int left, int top, int width, int height,
                                    bool tabStop = true, const QString& tabStopSetting = QStringLiteral("TabStop")) {
    platform::ControlDescription d =
        platform::PlacedControlDescription(name, tab, left, top, width, height, tabStop, tabStopSetting);
    d.add(u"Enabled", true).add(u"Visible", true).add(u"Tooltip", u"");
    return d;
}

platform::ControlDescription& Font(platform::ControlDescription& d, int size, bool bold, bool underline) {
    return d.add(u"FontName", u"System")
        .add(u"FontSize", size)
        .add(u"FontUnit", 0)
        .add(u"Bold", bold)
        .add(u"Italic", false)
        .add(u"Underline", underline);
}

struct LabelLook {
    int fontSize = 0; // 0 = the platform's default size
    bool underline = false;
    bool multiline = false;
    bool tabStop = true;
};

platform::ControlDescription LabelDescription(const QString& name, int tab, int left, int top, int width, int height,
                                              const QString& text, LabelLook look) {
    platform::ControlDescription d = Placed(name, tab, left, top, width, height, look.tabStop);
    Font(d, look.fontSize, false, look.underline)
        .add(u"Text", text)
        .add(u"Multiline", look.multiline)
        .add(u"Selectable", false)
        .add(u"TextAlignment", 0)
        .add(u"Transparent", false);
    return d;
}

platform::ControlDescription ButtonDescription(const QString& name, int tab, int left, int top, int width, int height,
                                               const QString& caption) {
    platform::ControlDescription d = Placed(name, tab, left, top, width, height);
    Font(d, 12, true, false)
        .add(u"Caption", caption)
        .add(u"Default", true)
        .add(u"Cancel", false)
        .add(u"MacButtonStyle", 0)
        .add(u"Transparent", false);
    return d;
}

platform::ControlDescription ViewerDescription(const QString& name, int tab, int left, int top, int width, int height) {
    platform::ControlDescription d = Placed(name, tab, left, top, width, height, true, QStringLiteral("AllowTabStop"));
    d.add(u"InitialParent", u"").add(u"PanelIndex", 0).add(u"Transparent", false);
    return d;
}

} // namespace

platform::Label* winAbout::lblProgramName() const {
    return controlAs<platform::Label>(QStringLiteral("lblProgramName"));
}
platform::Label* winAbout::lblVersionNumber() const {
    return controlAs<platform::Label>(QStringLiteral("lblVersionNumber"));
}
platform::Label* winAbout::lblCopywrite() const {
    return controlAs<platform::Label>(QStringLiteral("lblCopywrite"));
}
platform::PushButton* winAbout::Button1() const {
    return controlAs<platform::PushButton>(QStringLiteral("Button1"));
}
platform::Label* winAbout::lblLink() const {
    return controlAs<platform::Label>(QStringLiteral("lblLink"));
}
platform::ImageViewer* winAbout::imgDonate() const {
    return controlAs<platform::ImageViewer>(QStringLiteral("imgDonate"));
}
platform::PushButton* winAbout::btnLicense() const {
    return controlAs<platform::PushButton>(QStringLiteral("btnLicense"));
}

void winAbout::Layout() {
    setBackgroundColor(platform::ColorGroup::White());
    platform::WindowSettings settings;
    settings.width = 234;
    settings.height = 398;
    settings.title = QStringLiteral("About");
    settings.closeButton = settings.maximizeButton = settings.minimizeButton = false;
    settings.resizeable = false;
    settings.visible = false;
    platform::SetProperties(this, platform::WindowSettingsDescription(settings));
}

void winAbout::CreateControls() {
    _CreateControls0();
}

void winAbout::_CreateControls0() {
    using platform::ColorGroup;
    const std::vector<ColorStep> black{{ColorStep::Text, ColorGroup::Black()}};
    const std::vector<ColorStep> blue{{ColorStep::Text, ColorGroup(0, 0, 255)}};

    // The design texts stand only until Opening replaces them.
    createControl<platform::Label>(QStringLiteral("lblProgramName"), black,
                                   LabelDescription(QStringLiteral("lblProgramName"), 0, 10, 7, 212, 35,
                                                    QStringLiteral("Program Name"), {.fontSize = 20}));
    createControl<platform::Label>(QStringLiteral("lblVersionNumber"), black,
                                   LabelDescription(QStringLiteral("lblVersionNumber"), 1, 10, 54, 212, 27,
                                                    QStringLiteral("Version Number"), {.fontSize = 16}));
    createControl<platform::Label>(QStringLiteral("lblCopywrite"), black,
                                   LabelDescription(QStringLiteral("lblCopywrite"), 2, 10, 93, 212, 59,
                                                    QStringLiteral("Copywrite Information") + QChar(13),
                                                    {.fontSize = 12, .multiline = true, .tabStop = false}));

    createControl<platform::PushButton>(
        QStringLiteral("Button1"), {},
        ButtonDescription(QStringLiteral("Button1"), 3, 81, 356, 80, 22, QStringLiteral("OK")));
    bindPressed(controlAs<platform::PushButton>(QStringLiteral("Button1")), &winAbout::Button1_Pressed);

    createControl<platform::Label>(
        QStringLiteral("lblLink"), blue,
        LabelDescription(QStringLiteral("lblLink"), 4, 20, 198, 200, 20, Links::WebSiteLabel, {.underline = true})
            .add(u"InitialParent", u""));
    bindMouseDown(controlAs<platform::Label>(QStringLiteral("lblLink")), &winAbout::lblLink_MouseDown);

    // The viewer gets the kept picture itself, or none when there is none to be had.
    _AddControl(QStringLiteral("imgDonate"), new platform::ImageViewer());
    controlAs<platform::ImageViewer>(QStringLiteral("imgDonate"))->setImage(DonatePayPal());
    platform::SetProperties(controlAs<platform::ImageViewer>(QStringLiteral("imgDonate")),
                            ViewerDescription(QStringLiteral("imgDonate"), 5, 24, 239, 190, 105));
    bindMouseDown(controlAs<platform::ImageViewer>(QStringLiteral("imgDonate")), &winAbout::imgDonate_MouseDown);

    createControl<platform::PushButton>(
        QStringLiteral("btnLicense"), {},
        ButtonDescription(QStringLiteral("btnLicense"), 6, 52, 164, 130, 22, QStringLiteral("License Agreement")));
    bindPressed(controlAs<platform::PushButton>(QStringLiteral("btnLicense")), &winAbout::btnLicense_Pressed);
}

void winAbout::Opening() {
    Required(lblProgramName(), QStringLiteral("lblProgramName"))->setText(QStringLiteral("Vesmira"));

    // The application object is looked up afresh for each number.
    QString version = QString::number(Required(App::instance(), QStringLiteral("The application"))->MajorVersion());
    version += u'.';
    version += QString::number(Required(App::instance(), QStringLiteral("The application"))->MinorVersion());
    version += u'.';
    version += QString::number(Required(App::instance(), QStringLiteral("The application"))->BugVersion());
    Required(lblVersionNumber(), QStringLiteral("lblVersionNumber"))->setText(version);

    QString credits = QStringLiteral("Written by: Halvren") + vesmira::LineEnding;
    credits += QStringLiteral("Copywrite: ") + CopywriteDate;
    credits += vesmira::LineEnding;
    credits += QStringLiteral("Copywrite by: Halvren");
    Required(lblCopywrite(), QStringLiteral("lblCopywrite"))->setText(credits);

    FitPictureToViewer(Required(imgDonate(), QStringLiteral("imgDonate")));
}

void winAbout::Button1_Pressed(platform::PushButton*) {
    winAbout::instance()->setVisible(false);
}

bool winAbout::lblLink_MouseDown(platform::Label*, qint64, qint64) {
    QDesktopServices::openUrl(QUrl(Links::WebSite));
    return false;
}

bool winAbout::imgDonate_MouseDown(platform::ImageViewer*, qint64, qint64) {
    QDesktopServices::openUrl(QUrl(Links::DonationPage));
    return false;
}

void winAbout::btnLicense_Pressed(platform::PushButton*) {
    winLicense::instance()->setVisible(true);
}
