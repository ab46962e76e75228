#include "windows/output/winPrompt.h"

#include "text/Text.h"
#include "platform/WindowSettings.h"

#include <QClipboard>
#include <QTextDocument>
#include <QGuiApplication>

#include <limits>

using platform::ControlDescription;

namespace {

struct Row {
    int tab;
    const char16_t* name;
    int left, top, width, height;
    const char16_t* text;
    bool lockLeft, lockTop, lockRight, lockBottom;
};

// The layout at the opening size of 900 x 622. The text areas widen with the window; the buttons follow the
// bottom edge, and "Exit Prompts" the right edge.
constexpr Row kRows[] = {
    {0, u"lblPromptOutput", 20, 20, 400, 20, u"Prompt", true, true, false, false},
    {1, u"txtPromptOutput", 20, 42, 860, 250, u"", true, true, true, false},
    {2, u"lblJsonOutput", 20, 308, 400, 20, u"JSON", true, true, false, false},
    {3, u"txtJsonOutput", 20, 330, 860, 230, u"", true, true, true, false},
    {4, u"btnPromptCopy", 20, 572, 120, 30, u"Copy Prompt", true, false, false, true},
    {5, u"btnJsonCopy", 152, 572, 120, 30, u"Copy JSON", true, false, false, true},
    {6, u"btnExit", 760, 572, 120, 30, u"Exit Prompts", false, false, true, true},
};

constexpr std::int64_t kNoIndex = std::numeric_limits<std::int32_t>::min();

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
        .add(u"Index", kNoIndex)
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
        .add(u"TextAlignment", 0)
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
        .add(u"Index", kNoIndex)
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
        .add(u"TextAlignment", 0)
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
        .add(u"Index", kNoIndex)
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

ControlDescription OutputWindowSettings() {
    platform::WindowSettings settings;
    settings.width = 900;
    settings.height = 622;
    // The window can be made 22 shorter than it opens, never narrower.
    settings.minimumWidth = 900;
    settings.minimumHeight = 600;
    settings.title = QStringLiteral("Quorvel - Prompts");
    settings.visible = false;
    return platform::WindowSettingsDescription(settings);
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
    platform::SetProperties(this, OutputWindowSettings());
}

void winPrompt::CreateControls() {
    _CreateControls0();
}

void winPrompt::_CreateControls0() {
    const auto name = [](const Row& r) { return QString::fromUtf16(r.name); };
    createControl<platform::Label>(name(kRows[0]), StandardColours<platform::Label>(), LabelDescription(kRows[0]));
    createControl<platform::TextArea>(name(kRows[1]), StandardColours<platform::TextArea>(),
                                      TextAreaDescription(kRows[1]));
    createControl<platform::Label>(name(kRows[2]), StandardColours<platform::Label>(), LabelDescription(kRows[2]));
    createControl<platform::TextArea>(name(kRows[3]), StandardColours<platform::TextArea>(),
                                      TextAreaDescription(kRows[3]));
    createControl<platform::PushButton>(name(kRows[4]), {}, ButtonDescription(kRows[4]));
    bindPressed(btnPromptCopy(), &winPrompt::btnPromptCopy_Pressed);
    createControl<platform::PushButton>(name(kRows[5]), {}, ButtonDescription(kRows[5]));
    bindPressed(btnJsonCopy(), &winPrompt::btnJsonCopy_Pressed);
    createControl<platform::PushButton>(name(kRows[6]), {}, ButtonDescription(kRows[6]));
    bindPressed(btnExit(), &winPrompt::btnExit_Pressed);
}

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
