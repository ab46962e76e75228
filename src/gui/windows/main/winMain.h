#pragma once

// The main window: the form of 17 editable drop-down fields, 14 accessory check boxes and a custom-accessories
// field. Data flow: the form controls hold the whole state; the field reads (ComboText, ComboOrDefault,
// AccessoriesValue) feed the pure prompt builder, whose prompt text and indented JSON go to the output window
// (winPrompt::DisplayPrompt). Presets go out through SavePreset (field reads -> preset bytes -> file) and come in
// through LoadPreset (file -> checked preset values -> SetComboValue / ApplyAccessoriesFrom -> ClearOutputs).

#include "app/MainMenuBar.h"
#include "platform/Window.h"
#include "windows/main/MainLayout.h"

#include <QList>
#include <QStringList>

class winMain : public platform::Window {
    Q_OBJECT
public:
    // The one main window, built (and shown) on first use.
    static winMain* instance();
    static winMain* existing();

    winMain();

    // Control accessors, one per control in tab order, each returning its kind.
    VESMIRA_MAIN_CONTROLS(VESMIRA_CONTROL_ACCESSOR)

    // Menu-item accessors: the entries of the window's menu bar, found anywhere in its tree.
#define VESMIRA_MENU_ACCESSOR(name, kind)                                                                              \
    kind* name() const {                                                                                               \
        return menuItem<kind>(QStringLiteral(#name));                                                                  \
    }
    VESMIRA_MAIN_MENU_ITEMS(VESMIRA_MENU_ACCESSOR)
#undef VESMIRA_MENU_ACCESSOR

    // The fourteen accessory check boxes in AccessoryList order, once the window has opened.
    QList<platform::CheckBox*> accessoryCheckboxes;

    void btnGenerate_Pressed(platform::PushButton* button);
    void btnSavePreset_Pressed(platform::PushButton* button);
    void btnLoadPreset_Pressed(platform::PushButton* button);
    bool _HelpAbout_Action();
    bool _HelpLicenseAgreement_Action();

    // Whether this class itself handles the window event of that name. Qt has no such query by name, so the
    // answer is the class's own list; nothing in the program asks.
    bool IsEventImplemented(const QString& eventName) const;
    // The form operations.
    static QString ComboText(const QComboBox* combo);
    static QString ComboOrDefault(const QComboBox* combo, const QString& fallback);
    // The value has already been turned into its text form by the preset reader.
    static void SetComboValue(QComboBox* combo, const QString& value);
    static void AddComboOptions(platform::ComboBox* combo, const QStringList* items);
    QStringList AccessoryNamesSelected() const;
    void ApplyAccessoriesFrom(const QStringList* names);
    QString AccessoriesValue() const;
    void InitializeUI();
    void PopulateComboOptions();
    QList<platform::ComboBox*> ComboControls() const;
    void ClearForm();
    // Part of the window's operations, but nothing calls it: the output window copies its own texts.
    static void CopyToClipboard(const QString& text);

    // The prompt builder and the preset files.
    void GeneratePrompt();
    void SavePreset();
    void LoadPreset();
    // Part of the window's operations, but nothing calls these three: the prompt builder calls the core's own.
    static QString JoinStrings(const QStringList& items, const QString& separator);
    static QString PrettyJSON(const QString& json);
    static QString RepeatSpace(qint64 count);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Opening() override;
    void Closing() override;

private:
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    template <typename T> T* menuItem(const QString& name) const {
        QMenuBar* bar = menuBar();
        if (!bar)
            throw platform::NilObjectError(QStringLiteral("The window's menu bar"));
        return platform::SafeCast<T>(bar->findChild<QAction*>(name));
    }
};
