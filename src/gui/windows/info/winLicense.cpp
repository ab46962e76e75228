/*
 * Builds the licence window from the VESMIRA_LICENSE_CONTROLS table. CreateControls turns each row
 * into a control, using LicenseDescription for its properties and VESMIRA_BINDING for its handler.
 * Opening fills the text area with LicenseText. btnOK_Pressed closes the window, and since it is
 * gone once closed, the next request builds a fresh one that runs Opening again.
 */
#include "windows/info/winLicense.h"

#include "platform/SetProperties.h"
#include "platform/WindowSettings.h"
#include "text/Text.h"

#include <QStringList>

namespace {

// A two-step colour list, background first and text second, with the background at (128, 255, 128)
// and black text. A row can pass it through the table's colours column.
std::vector<platform::ColorStep> OkColours() {
    return {{platform::ColorStep::Background, platform::ColorGroup(128, 255, 128)},
            {platform::ColorStep::Text, platform::ColorGroup::Black()}};
}

// The description of one row; SetProperties applies its entries in this order.
template <typename Kind>
platform::ControlDescription LicenseDescription(int tab, const QString& name, int left, int top, int width, int height,
                                                const QString& text) {
    // Every row starts enabled and visible, in the System font at FontSize 0, whatever its kind.
    platform::ControlDescription d = platform::PlacedControlDescription(name, tab, left, top, width, height);
    d.add(u"Enabled", true).add(u"Visible", true).add(u"FontName", u"System").add(u"FontSize", 0);
    // The branch is chosen at compile time. A text area gets read-only, bordered,
    // vertical-scroll-only settings and ignores the row's text, because its content is set in
    // Opening; every other kind shows the row's text as its Caption.
    if constexpr (std::is_same_v<Kind, platform::TextArea>)
        d.add(u"ReadOnly", true)
            .add(u"HasBorder", true)
            .add(u"HasVerticalScrollbar", true)
            .add(u"HasHorizontalScrollbar", false)
            .add(u"AllowTabs", false)
            .add(u"AllowStyledText", false);
    else
        d.add(u"Caption", text);
    return d;
}

} // namespace

// The empty QString entries become blank lines between paragraphs. For example, joining {"A", "",
// "B"} gives A, line ending, line ending, B. join adds no line ending after the last line.
QString winLicense::LicenseText() {
    const QStringList lines{
        QStringLiteral("Vesmira License Agreement"),
        QString(),
        QStringLiteral("Vesmira is donationware by Dorvane Software. By using it you accept these terms."),
        QString(),
        QStringLiteral("1. Use. You may use Vesmira free of charge, at home and at work, on as many computers as you "
                       "like. The prompts you write with it are yours."),
        QString(),
        QStringLiteral("2. Passing it on. You may give Vesmira to others free of charge, as long as you pass it on "
                       "unchanged and complete, with this agreement. You may not sell it."),
        QString(),
        QStringLiteral("3. Donations. Donations are voluntary and welcome. They help Dorvane Software keep working "
                       "on Vesmira; they buy no extra rights or support, and not donating takes nothing away."),
        QString(),
        QStringLiteral("4. No warranty. Vesmira is provided \"as is\", without warranty of any kind, express or "
                       "implied, including fitness for a particular purpose. You use it at your own risk."),
        QString(),
        QStringLiteral("5. No liability. In no event is Dorvane Software liable for any damage or loss, direct or "
                       "indirect, that arises from using Vesmira or from being unable to use it."),
        QString(),
        QStringLiteral("Copyright December 2026 Dorvane Software. All rights reserved."),
    };
    return lines.join(vesmira::LineEnding);
}

// The window is a fixed 480 by 400, not resizable, with no close, minimise or maximise button, so
// btnOK is how the user dismisses it. visible = true is why it appears as soon as it is built.
void winLicense::Layout() {
    setBackgroundColor(platform::ColorGroup::White());
    platform::SetProperties(this, platform::WindowSettingsDescription({.width = 480,
                                                                       .height = 400,
                                                                       .title = QStringLiteral("License Agreement"),
                                                                       .closeButton = false,
                                                                       .maximizeButton = false,
                                                                       .minimizeButton = false,
                                                                       .resizeable = false,
                                                                       .visible = true}));
}

// One table row becomes one MakeRow argument, and the trailing comma lets all rows sit in a single
// brace list. The row's colours column goes to MakeRow unchanged.
#define VESMIRA_LICENSE_ROW(tab, name, Kind, Event, left, top, width, height, text, colours)                           \
    platform::MakeRow<platform::Kind>(QStringLiteral(#name),                                                           \
                                      LicenseDescription<platform::Kind>(tab, QStringLiteral(#name), left, top, width, \
                                                                         height, QStringView(text).toString()),        \
                                      VESMIRA_BINDING(winLicense, name, Event), colours),

void winLicense::CreateControls() {
    createControls({VESMIRA_LICENSE_CONTROLS(VESMIRA_LICENSE_ROW)});
}

#undef VESMIRA_LICENSE_ROW

// The accessor is checked before use, so a missing txtLicense raises NilObjectError rather than
// leaving an empty window. The text is set on each Opening.
void winLicense::Opening() {
    platform::TextArea* text = txtLicense();
    if (!text)
        throw platform::NilObjectError(QStringLiteral("txtLicense"));
    text->setPlainText(LicenseText());
}

// The window is reached through instance() rather than the button.
void winLicense::btnOK_Pressed(platform::ColorButton*) {
    winLicense::instance()->close();
}
