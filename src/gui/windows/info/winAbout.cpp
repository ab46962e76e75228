/*
 * Builds the About window from a table of seven rows. Layout applies fixed, non-resizable window
 * settings on white. CreateControls expands the table macro into rows, each carrying a
 * description, a binding, colours and an optional prepare step. Opening then puts the program
 * name, the version read from the application object and the credits into the placeholder labels,
 * and fits the donation picture to its viewer. The OK button hides the window, the link label and
 * the picture open web pages, and the licence button shows the licence window.
 */
#include "windows/info/winAbout.h"

#include "app/App.h"
#include "platform/Codes.h"
#include "platform/SetProperties.h"
#include "platform/WindowSettings.h"
#include "text/Text.h"
#include "windows/info/DonatePicture.h"
#include "windows/info/Links.h"
#include "windows/info/winLicense.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace {

// The month and year of the credit line: a fixed text, never the clock's or the locale's.
const QString CopywriteDate = QStringLiteral("December 2026");

// Turns a null into a NilObjectError naming what is missing; otherwise passes the object through
// so calls can chain.
template <typename T> T* Required(T* object, const QString& what) {
    if (!object)
        throw platform::NilObjectError(what);
    return object;
}

// How a control of the table looks beyond its place; labels use all of it, buttons the font size.
struct Look {
    int fontSize = 0; // 0 = the platform's default size
    bool underline = false;
    bool multiline = false;
    // false keeps the control out of the keyboard tab chain.
    bool tabStop = true;
    // Labels marked with it get an empty InitialParent entry.
    bool initialParent = false;
};

struct Row {
    // Passed with the place to PlacedControlDescription, ahead of every other entry.
    int tab;
    QString name;
    int left, top, width, height;
    QString text;
    Look look;
};

std::vector<platform::ColorStep> BlackText() {
    return {{platform::ColorStep::Text, platform::ColorGroup::Black()}};
}

std::vector<platform::ColorStep> BlueText() {
    return {{platform::ColorStep::Text, platform::ColorGroup(0, 0, 255)}};
}

std::vector<platform::ColorStep> NoColours() {
    return {};
}

// The description of one row; SetProperties applies its entries in this order.
template <typename Kind> platform::ControlDescription AboutDescription(const Row& r) {
    // Image viewers get a short description: their tab flag is named AllowTabStop, and they have
    // no font or text entries.
    constexpr bool viewer = std::is_same_v<Kind, platform::ImageViewer>;
    constexpr bool button = std::is_same_v<Kind, platform::PushButton>;
    platform::ControlDescription d = platform::PlacedControlDescription(
        r.name, r.tab, r.left, r.top, r.width, r.height, r.look.tabStop, viewer ? u"AllowTabStop" : u"TabStop");
    d.add(u"Enabled", true).add(u"Visible", true).add(u"Tooltip", u"");
    if constexpr (viewer) {
        d.add(u"InitialParent", u"").add(u"PanelIndex", 0).add(u"Transparent", false);
        return d;
    }
    d.add(u"FontName", u"System")
        .add(u"FontSize", r.look.fontSize)
        .add(u"FontUnit", 0)
        .add(u"Bold", button)
        .add(u"Italic", false)
        .add(u"Underline", r.look.underline);
    // Every push button of the table is described as Default and none as Cancel, and buttons are
    // bold.
    if constexpr (button) {
        d.add(u"Caption", r.text)
            .add(u"Default", true)
            .add(u"Cancel", false)
            .add(u"MacButtonStyle", 0)
            .add(u"Transparent", false);
    } else {
        d.add(u"Text", r.text)
            .add(u"Multiline", r.look.multiline)
            .add(u"Selectable", false)
            .add(u"TextAlignment", platform::TextAlignment::Default)
            .add(u"Transparent", false);
        if (r.look.initialParent)
            d.add(u"InitialParent", u"");
    }
    return d;
}

// The image viewer gets the kept picture itself before its description, or none when there is none to be had.
template <typename Kind> std::function<void(QWidget*)> Prepare() {
    if constexpr (std::is_same_v<Kind, platform::ImageViewer>)
        return [](QWidget* control) { platform::SafeCast<platform::ImageViewer>(control)->setImage(DonatePayPal()); };
    else
        return nullptr;
}

} // namespace

void winAbout::Layout() {
    // Stored only; the colour is painted only when painting the background is turned on.
    setBackgroundColor(platform::ColorGroup::White());
    // Not resizable, so the content stays at 234 by 398; with no title-bar buttons, the OK button
    // is the way to dismiss it.
    platform::SetProperties(this, platform::WindowSettingsDescription({.width = 234,
                                                                       .height = 398,
                                                                       .title = QStringLiteral("About"),
                                                                       .closeButton = false,
                                                                       .maximizeButton = false,
                                                                       .minimizeButton = false,
                                                                       .resizeable = false,
                                                                       .visible = false}));
}

void winAbout::CreateControls() {
    _CreateControls0();
}

// The trailing comma lets the table macro yield a comma-separated initialiser list; the text goes
// through QStringView, so both u"" literals and QString constants fit.
#define VESMIRA_ABOUT_ROW(tab, name, Kind, Event, left, top, width, height, text, look, colours)                       \
    platform::MakeRow<platform::Kind>(QStringLiteral(#name),                                                           \
                                      AboutDescription<platform::Kind>({tab, QStringLiteral(#name), left, top, width,  \
                                                                        height, QStringView(text).toString(), look}),  \
                                      VESMIRA_BINDING(winAbout, name, Event), colours(), Prepare<platform::Kind>()),

void winAbout::_CreateControls0() {
    createControls({VESMIRA_ABOUT_CONTROLS(VESMIRA_ABOUT_ROW)});
}

#undef VESMIRA_ABOUT_ROW

bool winAbout::IsEventImplemented(const QString& eventName) const {
    static const QStringList handled{QStringLiteral("Layout"), QStringLiteral("CreateControls"),
                                     QStringLiteral("Opening")};
    // Only these three steps are named; AddMenuHandlers and Closing are not.
    return handled.contains(eventName);
}

void winAbout::Opening() {
    Required(lblProgramName(), QStringLiteral("lblProgramName"))->setText(QStringLiteral("Vesmira"));

    // Nothing holds on to the application object: each number is read through its accessor.
    QString version = QString::number(Required(App::instance(), QStringLiteral("The application"))->MajorVersion());
    version += u'.';
    version += QString::number(Required(App::instance(), QStringLiteral("The application"))->MinorVersion());
    version += u'.';
    version += QString::number(Required(App::instance(), QStringLiteral("The application"))->BugVersion());
    // Example: major 2, minor 5 and bug 1 read 2.5.1.
    Required(lblVersionNumber(), QStringLiteral("lblVersionNumber"))->setText(version);

    // Lines are joined with the program's LineEnding; the label is multiline, so each line shows
    // on its own.
    QString credits = QStringLiteral("Written by: Halvren") + vesmira::LineEnding;
    credits += QStringLiteral("Copywrite: ") + CopywriteDate;
    credits += vesmira::LineEnding;
    credits += QStringLiteral("Copywrite by: Halvren");
    Required(lblCopywrite(), QStringLiteral("lblCopywrite"))->setText(credits);

    // Scales the picture to the viewer's table size of 190 by 105, each direction on its own.
    FitPictureToViewer(Required(imgDonate(), QStringLiteral("imgDonate")));
}

void winAbout::Button1_Pressed(platform::PushButton*) {
    // Hidden rather than closed, so the single-instance accessor hands back this same window next
    // time.
    winAbout::instance()->setVisible(false);
}

bool winAbout::lblLink_MouseDown(platform::Label*, qint64, qint64) {
    // The result of opening the page is not checked; the handler returns false either way.
    QDesktopServices::openUrl(QUrl(Links::WebSite));
    return false;
}

bool winAbout::imgDonate_MouseDown(platform::ImageViewer*, qint64, qint64) {
    QDesktopServices::openUrl(QUrl(Links::DonationPage));
    return false;
}

void winAbout::btnLicense_Pressed(platform::PushButton*) {
    // A licence window that is open already, perhaps minimised or behind this one, comes to the front: the user
    // asked to see it.
    winLicense::instance()->Show();
}
