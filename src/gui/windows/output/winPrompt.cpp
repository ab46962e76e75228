/*
 * Builds and runs the output window. Layout sets its colour, size limits and title and keeps it
 * hidden. CreateControls expands the seven rows of VESMIRA_PROMPT_CONTROLS, each through
 * Description, into controls with their event bindings. DisplayPrompt puts the prompt and JSON
 * texts into the two text areas and then shows the window, while Opening and ClearOutputs empty
 * them. The two copy buttons share CopyTextArea, which puts a text area's trimmed raw text on the
 * clipboard.
 */
#include "windows/output/winPrompt.h"

#include "platform/Codes.h"
#include "platform/SetProperties.h"
#include "platform/WindowSettings.h"
#include "text/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

using platform::ControlDescription;

namespace {

// One row of the layout table, as this window's descriptions take it.
struct Row {
    // The Kind and Event columns have no field here: the row macro uses them as the template
    // argument and for the binding instead.
    int tab;
    QString name;
    int left, top, width, height;
    QString text;
    bool lockLeft, lockTop, lockRight, lockBottom;
};

// The description of one row: the entries every control of this window has, then those of its kind, listed as
// this window lists them, in ascending order of the setting names.
template <typename Kind> ControlDescription Description(const Row& r) {
    ControlDescription d;
    d.add(u"Name", r.name)
        .add(u"Index", platform::NoSetIndex)
        .add(u"Left", r.left)
        .add(u"Top", r.top)
        .add(u"Width", r.width)
        .add(u"Height", r.height)
        .add(u"LockLeft", r.lockLeft)
        .add(u"LockTop", r.lockTop)
        .add(u"LockRight", r.lockRight)
        .add(u"LockBottom", r.lockBottom)
        .add(u"TabIndex", r.tab)
        .add(u"TabPanelIndex", 0)
        .add(u"TabStop", true)
        .add(u"AllowAutoDeactivate", true)
        .add(u"Enabled", true)
        .add(u"Visible", true)
        .add(u"Tooltip", u"")
        .add(u"Transparent", false)
        .add(u"FontName", u"System")
        .add(u"FontSize", 0)
        .add(u"FontUnit", 0)
        .add(u"Bold", false)
        .add(u"Italic", false)
        .add(u"Underline", false);
    // if constexpr keeps only the branch of the control's kind, so each kind compiles with its own
    // entries alone.
    if constexpr (std::is_same_v<Kind, platform::Label>) {
        d.add(u"Text", r.text)
            .add(u"Multiline", false)
            .add(u"Selectable", false)
            .add(u"TextAlignment", platform::TextAlignment::Default);
    } else if constexpr (std::is_same_v<Kind, platform::TextArea>) {
        d.add(u"Text", r.text)
            .add(u"Multiline", true)
            .add(u"TextAlignment", platform::TextAlignment::Default)
            .add(u"AllowFocusRing", true)
            .add(u"AllowSpellChecking", true)
            .add(u"AllowStyledText", false)
            .add(u"AllowTabs", false)
            .add(u"Format", u"")
            .add(u"HasBorder", true)
            .add(u"HasHorizontalScrollbar", false)
            .add(u"HasVerticalScrollbar", true)
            .add(u"HideSelection", true)
            .add(u"LineHeight", 0.0)
            .add(u"LineSpacing", 1.0)
            .add(u"MaximumCharactersAllowed", 0)
            .add(u"ReadOnly", false)
            .add(u"UnicodeMode", 0)
            .add(u"ValidationMask", u"");
    } else {
        // Any kind other than Label, TextArea or PushButton fails to compile here instead of
        // getting only the common entries.
        static_assert(std::is_same_v<Kind, platform::PushButton>);
        // A button takes the row's text column as its Caption, where the other kinds take it as
        // Text.
        d.add(u"Caption", r.text).add(u"Cancel", false).add(u"Default", false).add(u"MacButtonStyle", 0);
    }
    // Sorting makes the description independent of the order of the add calls above.
    return d.sortedByName();
}

} // namespace

winPrompt* winPrompt::instance() {
    return platform::SingleInstance<winPrompt>::instance();
}

winPrompt* winPrompt::existing() {
    return platform::SingleInstance<winPrompt>::existing();
}

// The 900 by 622 opening size is the one PromptLayout.h's geometry is laid out for; visible false
// keeps the window hidden until DisplayPrompt calls Show.
void winPrompt::Layout() {
    setBackgroundColor(platform::ColorGroup::White());
    // The window can be made 22 shorter than it opens, never narrower.
    platform::SetProperties(this, platform::WindowSettingsDescription({.width = 900,
                                                                       .height = 622,
                                                                       .minimumWidth = 900,
                                                                       .minimumHeight = 600,
                                                                       .title = QStringLiteral("Quorvel - Prompts"),
                                                                       .visible = false}));
}

void winPrompt::CreateControls() {
    _CreateControls0();
}

// Turns one table row into one initializer-list entry: the name column goes both to MakeRow and
// into the Row, the u"" text becomes a QString, and the Event column goes to VESMIRA_BINDING. The
// trailing comma separates the expanded rows, and a braced list allows the last one.
#define VESMIRA_PROMPT_ROW(tab, name, Kind, Event, left, top, width, height, text, lockLeft, lockTop, lockRight,       \
                           lockBottom)                                                                                 \
    platform::MakeRow<platform::Kind>(                                                                                 \
        QStringLiteral(#name),                                                                                         \
        Description<platform::Kind>({tab, QStringLiteral(#name), left, top, width, height,                             \
                                     QStringView(text).toString(), lockLeft, lockTop, lockRight, lockBottom}),         \
        VESMIRA_BINDING(winPrompt, name, Event)),

void winPrompt::_CreateControls0() {
    createControls({VESMIRA_PROMPT_CONTROLS(VESMIRA_PROMPT_ROW)});
}

#undef VESMIRA_PROMPT_ROW

void winPrompt::Opening() {
    txtPromptOutput()->setPlainText(QString());
    txtJsonOutput()->setPlainText(QString());
}

// Answers true only for Layout, CreateControls and Opening; the comparison is case-sensitive, so
// "opening" gives false.
bool winPrompt::IsEventImplemented(const QString& eventName) const {
    static const QStringList handled{QStringLiteral("Layout"), QStringLiteral("CreateControls"),
                                     QStringLiteral("Opening")};
    return handled.contains(eventName);
}

// Either accessor may yield null; a missing area is skipped rather than dereferenced.
void winPrompt::ClearOutputs() {
    if (platform::TextArea* area = txtPromptOutput())
        area->setPlainText(QString());
    if (platform::TextArea* area = txtJsonOutput())
        area->setPlainText(QString());
}

// The texts are set before Show, so the window appears with the new texts already in place.
void winPrompt::DisplayPrompt(const QString& promptText, const QString& jsonText) {
    if (platform::TextArea* area = txtPromptOutput())
        area->setPlainText(promptText);
    if (platform::TextArea* area = txtJsonOutput())
        area->setPlainText(jsonText);
    Show();
}

void winPrompt::CopyTextArea(const QPlainTextEdit* area) {
    if (!area)
        return;
    // toPlainText() would turn no-break spaces into blanks and line separators into line breaks.
    QString raw = area->document()->toRawText();
    // toRawText keeps each block boundary as a paragraph separator, so two lines "a" and "b" read
    // as a, U+2029, b and become "a\nb" here.
    raw.replace(QChar::ParagraphSeparator, u'\n');
    const QString text = vesmira::Trim(raw);
    // A text that trims to nothing leaves the clipboard as it was.
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void winPrompt::btnPromptCopy_Pressed(platform::PushButton*) {
    CopyTextArea(txtPromptOutput());
}

void winPrompt::btnJsonCopy_Pressed(platform::PushButton*) {
    CopyTextArea(txtJsonOutput());
}

// Closes this window; a later DisplayPrompt calls Show again.
void winPrompt::btnExit_Pressed(platform::PushButton*) {
    close();
}
