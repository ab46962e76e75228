#include "windows/output/winPrompt.h"

#include "platform/Codes.h"
#include "platform/SetProperties.h"
#include "platform/WindowSettings.h"
#include "text/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextDocument>

using platform::ControlDescription;

namespace {

// One row of the layout table, as this window's descriptions take it.
struct Row {
    int tab;
    QString name;
    int left, top, width, height;
    QString text;
    bool lockLeft, lockTop, lockRight, lockBottom;
};

// This window's descriptions list their entries in ascending order of the setting names.
ControlDescription LabelDescription(const Row& r) {
    ControlDescription d;
    d.add(u"AllowAutoDeactivate", true)
        .add(u"Bold", false)
        .add(u"Enabled", true)
        .add(u"FontName", u"System")
        .add(u"FontSize", 0)
        .add(u"FontUnit", 0)
        .add(u"Height", r.height)
        .add(u"Index", platform::NoSetIndex)
        .add(u"Italic", false)
        .add(u"Left", r.left)
        .add(u"LockBottom", r.lockBottom)
        .add(u"LockLeft", r.lockLeft)
        .add(u"LockRight", r.lockRight)
        .add(u"LockTop", r.lockTop)
        .add(u"Multiline", false)
        .add(u"Name", r.name)
        .add(u"Selectable", false)
        .add(u"TabIndex", r.tab)
        .add(u"TabPanelIndex", 0)
        .add(u"TabStop", true)
        .add(u"Text", r.text)
        .add(u"TextAlignment", platform::TextAlignment::Default)
        .add(u"Tooltip", u"")
        .add(u"Top", r.top)
        .add(u"Transparent", false)
        .add(u"Underline", false)
        .add(u"Visible", true)
        .add(u"Width", r.width);
    return d;
}

ControlDescription TextAreaDescription(const Row& r) {
    ControlDescription d;
    d.add(u"AllowAutoDeactivate", true)
        .add(u"AllowFocusRing", true)
        .add(u"AllowSpellChecking", true)
        .add(u"AllowStyledText", false)
        .add(u"AllowTabs", false)
        .add(u"Bold", false)
        .add(u"Enabled", true)
        .add(u"FontName", u"System")
        .add(u"FontSize", 0)
        .add(u"FontUnit", 0)
        .add(u"Format", u"")
        .add(u"HasBorder", true)
        .add(u"HasHorizontalScrollbar", false)
        .add(u"HasVerticalScrollbar", true)
        .add(u"Height", r.height)
        .add(u"HideSelection", true)
        .add(u"Index", platform::NoSetIndex)
        .add(u"Italic", false)
        .add(u"Left", r.left)
        .add(u"LineHeight", 0.0)
        .add(u"LineSpacing", 1.0)
        .add(u"LockBottom", r.lockBottom)
        .add(u"LockLeft", r.lockLeft)
        .add(u"LockRight", r.lockRight)
        .add(u"LockTop", r.lockTop)
        .add(u"MaximumCharactersAllowed", 0)
        .add(u"Multiline", true)
        .add(u"Name", r.name)
        .add(u"ReadOnly", false)
        .add(u"TabIndex", r.tab)
        .add(u"TabPanelIndex", 0)
        .add(u"TabStop", true)
        .add(u"Text", r.text)
        .add(u"TextAlignment", platform::TextAlignment::Default)
        .add(u"Tooltip", u"")
        .add(u"Top", r.top)
        .add(u"Transparent", false)
        .add(u"Underline", false)
        .add(u"UnicodeMode", 0)
        .add(u"ValidationMask", u"")
        .add(u"Visible", true)
        .add(u"Width", r.width);
    return d;
}

ControlDescription ButtonDescription(const Row& r) {
    ControlDescription d;
    d.add(u"AllowAutoDeactivate", true)
        .add(u"Bold", false)
        .add(u"Cancel", false)
        .add(u"Caption", r.text)
        .add(u"Default", false)
        .add(u"Enabled", true)
        .add(u"FontName", u"System")
        .add(u"FontSize", 0)
        .add(u"FontUnit", 0)
        .add(u"Height", r.height)
        .add(u"Index", platform::NoSetIndex)
        .add(u"Italic", false)
        .add(u"Left", r.left)
        .add(u"LockBottom", r.lockBottom)
        .add(u"LockLeft", r.lockLeft)
        .add(u"LockRight", r.lockRight)
        .add(u"LockTop", r.lockTop)
        .add(u"MacButtonStyle", 0)
        .add(u"Name", r.name)
        .add(u"TabIndex", r.tab)
        .add(u"TabPanelIndex", 0)
        .add(u"TabStop", true)
        .add(u"Tooltip", u"")
        .add(u"Top", r.top)
        .add(u"Transparent", false)
        .add(u"Underline", false)
        .add(u"Visible", true)
        .add(u"Width", r.width);
    return d;
}

template <typename Kind> ControlDescription Description(const Row& row) {
    if constexpr (std::is_same_v<Kind, platform::Label>)
        return LabelDescription(row);
    else if constexpr (std::is_same_v<Kind, platform::TextArea>)
        return TextAreaDescription(row);
    else
        return ButtonDescription(row);
}

} // namespace

winPrompt* winPrompt::instance() {
    return platform::SingleInstance<winPrompt>::instance();
}

winPrompt* winPrompt::existing() {
    return platform::SingleInstance<winPrompt>::existing();
}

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

#define VESMIRA_PROMPT_ROW(tab, name, Kind, Event, left, top, width, height, text, lockLeft, lockTop, lockRight,       \
                           lockBottom)                                                                                 \
    platform::MakeRow<platform::Kind>(                                                                                 \
        QStringLiteral(#name),                                                                                         \
        Description<platform::Kind>({tab, QStringLiteral(#name), left, top, width, height, QString::fromUtf16(text),   \
                                     lockLeft, lockTop, lockRight, lockBottom}),                                       \
        VESMIRA_BINDING(winPrompt, name, Event)),

void winPrompt::_CreateControls0() {
    createControls({VESMIRA_PROMPT_CONTROLS(VESMIRA_PROMPT_ROW)});
}

#undef VESMIRA_PROMPT_ROW

void winPrompt::Opening() {
    txtPromptOutput()->setPlainText(QString());
    txtJsonOutput()->setPlainText(QString());
}

void winPrompt::ClearOutputs() {
    if (platform::TextArea* area = txtPromptOutput())
        area->setPlainText(QString());
    if (platform::TextArea* area = txtJsonOutput())
        area->setPlainText(QString());
}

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
    raw.replace(QChar::ParagraphSeparator, u'\n');
    const QString text = vesmira::Trim(raw);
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

void winPrompt::btnExit_Pressed(platform::PushButton*) {
    close();
}
