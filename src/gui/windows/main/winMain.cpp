/*
 * Runs the main form. Layout sets the size and menu bar, and CreateControls builds the 62
 * MainLayout rows in three groups. Opening gathers the accessory checkboxes into
 * accessoryCheckboxes, which every accessory method then reads, fills each FieldSet combo with its
 * suggestions and clears the prompt window. The Generate button reads each combo through ComboText
 * or ComboOrDefault and the accessories through AccessoriesValue, builds the prompt pair and hands
 * both texts to the prompt window. The Help menu shows the About and licence windows, and closing
 * this window exits the application.
 */
#include "windows/main/winMain.h"

#include "form/Accessories.h"
#include "form/FormData.h"
#include "platform/Codes.h"
#include "platform/SetProperties.h"
#include "platform/WindowSettings.h"
#include "prompt/PrettyJson.h"
#include "prompt/PromptBuilder.h"
#include "text/Text.h"
#include "text/TextJoin.h"
#include "windows/info/winAbout.h"
#include "windows/info/winLicense.h"
#include "windows/output/winPrompt.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

using platform::ControlDescription;

namespace {

// Each kind calls this at its own point in its entry sequence. Italic is always off and the face
// is always System, so bold is the only font choice a row makes here.
void AddFont(ControlDescription& d, bool bold) {
    d.add(u"Bold", bold).add(u"Italic", false).add(u"FontName", u"System");
}

// The description of one row, its entries in this window's order for its kind.
template <typename Kind>
ControlDescription MainDescription(int tab, const QString& name, int left, int top, int width, int height,
                                   QStringView text, int fontSize, bool bold) {
    // Name, tab and geometry are common to all kinds. The row's text is turned into a QString once
    // and then placed under whichever key the kind uses.
    ControlDescription d = platform::PlacedControlDescription(name, tab, left, top, width, height);
    const QString textValue = text.toString();
    // if constexpr picks one branch per Kind at compile time, so each instantiation carries only
    // its own kind's keys.
    if constexpr (std::is_same_v<Kind, platform::Label>) {
        d.add(u"Enabled", true)
            .add(u"Tooltip", u"")
            .add(u"Multiline", false)
            .add(u"Selectable", false)
            .add(u"TextAlignment", platform::TextAlignment::Default)
            .add(u"Transparent", false)
            .add(u"Text", textValue)
            .add(u"Visible", true);
        AddFont(d, bold);
        d.add(u"Underline", false).add(u"FontSize", fontSize).add(u"FontUnit", 0);
    } else if constexpr (std::is_same_v<Kind, platform::ComboBox>) {
        // For a combo the row's text becomes InitialValue. Every combo row in MainLayout has empty
        // text, so all combos start blank until the user types or picks.
        d.add(u"Enabled", true)
            .add(u"Tooltip", u"")
            .add(u"Hint", u"")
            .add(u"InitialValue", textValue)
            .add(u"SelectedRowIndex", -1)
            .add(u"Transparent", false)
            .add(u"AllowFocusRing", true)
            .add(u"Visible", true);
        AddFont(d, bold);
        d.add(u"FontSize", fontSize).add(u"FontUnit", 0).add(u"Underline", false).add(u"AllowAutoComplete", false);
    } else if constexpr (std::is_same_v<Kind, platform::CheckBox>) {
        d.add(u"Caption", textValue)
            .add(u"Enabled", true)
            .add(u"Tooltip", u"")
            .add(u"Transparent", false)
            .add(u"Visible", true);
        AddFont(d, bold);
        d.add(u"FontSize", fontSize)
            .add(u"FontUnit", 0)
            .add(u"Underline", false)
            .add(u"VisualState", platform::VisualState::Unchecked);
    } else if constexpr (std::is_same_v<Kind, platform::TextField>) {
        d.add(u"Enabled", true)
            .add(u"Tooltip", u"")
            .add(u"Hint", u"")
            .add(u"Text", textValue)
            .add(u"Transparent", false)
            .add(u"AllowFocusRing", true)
            .add(u"Visible", true);
        AddFont(d, bold);
        d.add(u"FontSize", fontSize)
            .add(u"FontUnit", 0)
            .add(u"Underline", false)
            .add(u"Password", false)
            .add(u"ReadOnly", false)
            .add(u"HasBorder", true)
            .add(u"MaximumCharactersAllowed", 0)
            .add(u"AllowSpellChecking", false)
            .add(u"Format", u"")
            .add(u"ValidationMask", u"")
            .add(u"TextAlignment", platform::TextAlignment::Default);
    } else {
        // Any Kind other than the five handled here fails to compile, so a new control kind in
        // MainLayout needs its own branch above.
        static_assert(std::is_same_v<Kind, platform::PushButton>);
        d.add(u"Caption", textValue)
            .add(u"Enabled", true)
            .add(u"Tooltip", u"")
            .add(u"Transparent", false)
            .add(u"Visible", true);
        AddFont(d, bold);
        d.add(u"FontSize", fontSize)
            .add(u"FontUnit", 0)
            .add(u"Underline", false)
            .add(u"Default", false)
            .add(u"Cancel", false)
            .add(u"MacButtonStyle", 0);
    }
    return d;
}

} // namespace

winMain* winMain::instance() {
    return platform::SingleInstance<winMain>::instance();
}

winMain* winMain::existing() {
    return platform::SingleInstance<winMain>::existing();
}

winMain::winMain() = default;

// Height is held between 640 and 800, while the width opens at 960 with no maximum given.
void winMain::Layout() {
    setBackgroundColor(platform::ColorGroup::White());
    setMenuBar(MainMenuBar::instance());
    // 960 is the narrowest width that still shows every control, so the window cannot be made narrower than it opens.
    platform::SetProperties(this, platform::WindowSettingsDescription({.width = 960,
                                                                       .height = 760,
                                                                       .minimumWidth = 960,
                                                                       .minimumHeight = 640,
                                                                       .maximumHeight = 800,
                                                                       .title = QStringLiteral("Vesmira"),
                                                                       .visible = true}));
}

// The groups are created 0, 1, 2, so controls are created in ascending tab order.
void winMain::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

// #name turns the row's identifier into the control's name, used both as the row key and in the
// description. The trailing comma lets the rows of one group form a single brace list for
// createControls.
#define VESMIRA_MAIN_ROW(tab, name, Kind, Event, left, top, width, height, text, fontSize, bold)                       \
    platform::MakeRow<platform::Kind>(                                                                                 \
        QStringLiteral(#name),                                                                                         \
        MainDescription<platform::Kind>(tab, QStringLiteral(#name), left, top, width, height, text, fontSize, bold),   \
        VESMIRA_BINDING(winMain, name, Event)),

void winMain::_CreateControls0() {
    createControls({VESMIRA_MAIN_CONTROLS_0(VESMIRA_MAIN_ROW)});
}

void winMain::_CreateControls1() {
    createControls({VESMIRA_MAIN_CONTROLS_1(VESMIRA_MAIN_ROW)});
}

void winMain::_CreateControls2() {
    createControls({VESMIRA_MAIN_CONTROLS_2(VESMIRA_MAIN_ROW)});
}

#undef VESMIRA_MAIN_ROW

// Handlers are looked up by the menu-item names in VESMIRA_MAIN_MENU_ITEMS. Of those, only these
// three items get a handler here. Each lambda returns a bool: close() passes its own result
// through, and both Help actions always return true.
void winMain::AddMenuHandlers() {
    // Closing the main window ends the program (Closing).
    _AddMenuHandler(QStringLiteral("FileQuit"), [this] { return close(); });
    _AddMenuHandler(QStringLiteral("HelpAbout"), [this] { return _HelpAbout_Action(); });
    _AddMenuHandler(QStringLiteral("HelpLicenseAgreement"), [this] { return _HelpLicenseAgreement_Action(); });
}

// InitializeUI runs first so accessoryCheckboxes is in place before any accessory method can read
// it. winPrompt::instance() builds the prompt window when there is none, so opening the main
// window also builds the prompt window before clearing it.
void winMain::Opening() {
    InitializeUI();
    PopulateComboOptions();
    winPrompt::instance()->ClearOutputs();
}

// Exiting with code 0 ends the event loop, so the program stops even while the About or licence
// window is still open.
void winMain::Closing() {
    QCoreApplication::exit(0);
}

// The match is exact and case-sensitive against these five names, so button handlers such as
// btnGenerate_Pressed and the menu actions answer false.
bool winMain::IsEventImplemented(const QString& eventName) const {
    static const QStringList handled{QStringLiteral("Layout"), QStringLiteral("CreateControls"),
                                     QStringLiteral("AddMenuHandlers"), QStringLiteral("Opening"),
                                     QStringLiteral("Closing")};
    return handled.contains(eventName);
}

// Per winAbout, an earlier About window is shown again as it was left rather than rebuilt.
bool winMain::_HelpAbout_Action() {
    winAbout::instance()->Show();
    return true;
}

// Per winLicense, the window is built already shown, and after OK closes it this call builds a new
// one.
bool winMain::_HelpLicenseAgreement_Action() {
    winLicense::instance()->Show();
    return true;
}

void winMain::btnGenerate_Pressed(platform::PushButton*) {
    GeneratePrompt();
}

void winMain::btnSavePreset_Pressed(platform::PushButton*) {
    SavePreset();
}

void winMain::btnLoadPreset_Pressed(platform::PushButton*) {
    LoadPreset();
}

// A null combo gives an empty string. Otherwise surrounding whitespace goes, so "  Elf  " becomes
// "Elf".
QString winMain::ComboText(const QComboBox* combo) {
    return combo ? vesmira::Trim(combo->currentText()) : QString();
}

// Whitespace-only text trims to empty and so also yields the fallback. For example, "   " returns
// the fallback, while " Elf " returns "Elf".
QString winMain::ComboOrDefault(const QComboBox* combo, const QString& fallback) {
    const QString text = ComboText(combo);
    return text.isEmpty() ? fallback : text;
}

// Only the editable text changes and the suggestion list stays. A null combo is ignored.
void winMain::SetComboValue(QComboBox* combo, const QString& value) {
    if (combo)
        combo->setEditText(value);
}

// clear() drops the items and can reset the edit text, so the typed text is saved first and put
// back before the new suggestions are added. Because the combo is cleared each time, repeat calls
// do not pile up duplicates. Null items leaves the combo with its text and no suggestions.
void winMain::AddComboOptions(platform::ComboBox* combo, const QStringList* items) {
    if (!combo)
        return;
    const QString text = combo->currentText();
    combo->clear();
    combo->setEditText(text);
    if (items)
        combo->addSuggestions(*items);
}

// Returns the trimmed captions of the ticked boxes, in accessoryCheckboxes order, skipping null
// entries.
QStringList winMain::AccessoryNamesSelected() const {
    QStringList names;
    for (platform::CheckBox* box : accessoryCheckboxes)
        if (box && box->isChecked())
            names.append(vesmira::Trim(box->text()));
    return names;
}

// Every box is unticked first, so afterwards only the given names are ticked. captions keeps one
// entry per slot, empty for a null box, so the indices from AccessoryIndicesToTick line up with
// accessoryCheckboxes. Null names leaves everything unticked, which is how ClearForm resets the
// boxes. QList::value returns nullptr for an index out of range, so such an index ticks nothing.
void winMain::ApplyAccessoriesFrom(const QStringList* names) {
    QStringList captions;
    for (platform::CheckBox* box : accessoryCheckboxes) {
        if (box)
            box->setChecked(false);
        captions.append(box ? box->text() : QString());
    }
    if (!names)
        return;
    for (int index : vesmira::AccessoryIndicesToTick(captions, *names))
        if (platform::CheckBox* box = accessoryCheckboxes.value(index))
            box->setChecked(true);
}

// Captions are passed untrimmed here, unlike AccessoryNamesSelected. A missing custom field counts
// as empty text.
QString winMain::AccessoriesValue() const {
    QStringList ticked;
    for (platform::CheckBox* box : accessoryCheckboxes)
        if (box && box->isChecked())
            ticked.append(box->text());
    const platform::TextField* custom = txtAccessoriesCustom();
    return vesmira::AccessoriesSummary(ticked, custom ? custom->text() : QString());
}

void winMain::InitializeUI() {
    // The property changes only once all fourteen are in place.
    QList<platform::CheckBox*> boxes{chkSpectacles(), chkSunglasses(), chkEarrings(),   chkNecklace(), chkBracelet(),
                                     chkRing(),       chkWatch(),      chkBackpack(),   chkBelt(),     chkGloves(),
                                     chkScarf(),      chkPiercings(),  chkHeadphones(), chkMask()};
    accessoryCheckboxes = std::move(boxes);
}

// The options are copied to a local list so a pointer to it can be passed. AddComboOptions ignores
// a null combo, so a comboName without a matching ComboBox is skipped.
void winMain::PopulateComboOptions() {
    for (const vesmira::FieldSpec& field : vesmira::FieldSet()) {
        const QStringList options = field.options;
        AddComboOptions(controlAs<platform::ComboBox>(field.comboName), &options);
    }
}

// One entry per FieldSet field, in FieldSet order, and an entry may be null.
QList<platform::ComboBox*> winMain::ComboControls() const {
    QList<platform::ComboBox*> combos;
    for (const vesmira::FieldSpec& field : vesmira::FieldSet())
        combos.append(controlAs<platform::ComboBox>(field.comboName));
    return combos;
}

// Each combo's text is emptied but its suggestions stay. Passing nullptr unticks every accessory
// box, and the prompt window's outputs are cleared too.
void winMain::ClearForm() {
    for (platform::ComboBox* combo : ComboControls())
        SetComboValue(combo, QString());
    ApplyAccessoriesFrom(nullptr);
    if (platform::TextField* custom = txtAccessoriesCustom())
        custom->clear();
    winPrompt::instance()->ClearOutputs();
}

// Whitespace-only text leaves the clipboard as it was. Other text is copied as given, untrimmed.
void winMain::CopyToClipboard(const QString& text) {
    if (vesmira::Trim(text).isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void winMain::GeneratePrompt() {
    // Read the whole form first, in field order; then build both texts and hand them over as the last step.
    vesmira::PromptValues v;
    // typedStyle and style read the same combo: typedStyle stays empty when nothing is typed,
    // while style falls back to DefaultPlaceholder.
    v.typedStyle = ComboText(cmbStyle());
    v.style = ComboOrDefault(cmbStyle(), vesmira::DefaultPlaceholder);
    v.race = ComboOrDefault(cmbRace(), vesmira::UnspecifiedPlaceholder);
    // Gender, age and profession get no placeholder, so a blank combo is passed on as an empty
    // string.
    v.gender = ComboText(cmbGender());
    v.age = ComboText(cmbAge());
    v.profession = ComboText(cmbProfession());
    v.accessories = AccessoriesValue();
    v.face = ComboOrDefault(cmbFace(), vesmira::UnspecifiedPlaceholder);
    v.hairStyle = ComboOrDefault(cmbHairStyle(), vesmira::UnspecifiedPlaceholder);
    v.hairColor = ComboOrDefault(cmbHairColor(), vesmira::UnspecifiedPlaceholder);
    v.eyeColor = ComboOrDefault(cmbEyeColor(), vesmira::UnspecifiedPlaceholder);
    v.bodyPose = ComboOrDefault(cmbBodyPose(), vesmira::UnspecifiedPlaceholder);
    v.handPose = ComboOrDefault(cmbHandPose(), vesmira::UnspecifiedPlaceholder);
    v.attireGeneral = ComboOrDefault(cmbAttireGeneral(), vesmira::UnspecifiedPlaceholder);
    v.attireHead = ComboOrDefault(cmbAttireHead(), vesmira::UnspecifiedPlaceholder);
    v.footwear = ComboOrDefault(cmbFootwear(), vesmira::UnspecifiedPlaceholder);
    v.environment = ComboOrDefault(cmbEnvironment(), vesmira::UnspecifiedPlaceholder);
    // Rendering and negative fall back to DefaultPlaceholder, like style; the other combos fall
    // back to UnspecifiedPlaceholder.
    v.rendering = ComboOrDefault(cmbRendering(), vesmira::DefaultPlaceholder);
    v.negative = ComboOrDefault(cmbNegative(), vesmira::DefaultPlaceholder);

    // Both texts come from one BuildPromptPair call and reach the prompt window together in a
    // single DisplayPrompt call.
    const vesmira::PromptPair pair = vesmira::BuildPromptPair(v);
    winPrompt::instance()->DisplayPrompt(pair.prompt, pair.json);
}

// This wrapper and the two below forward unchanged to the vesmira functions of the same name.
QString winMain::JoinStrings(const QStringList& items, const QString& separator) {
    return vesmira::JoinStrings(items, separator);
}

QString winMain::PrettyJSON(const QString& json) {
    return vesmira::PrettyJSON(json);
}

QString winMain::RepeatSpace(qint64 count) {
    return vesmira::RepeatSpace(count);
}
