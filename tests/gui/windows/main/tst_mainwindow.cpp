/*
 * Qt Test suite that drives the main form window, its shared menu bar and the output window it
 * fills. Before each test, init routes platform dialog messages into a list and waits for the main
 * window to be shown. After each test, cleanup fails on any captured message and closes every
 * window. Tests cover layout (names, geometry, tab order, fonts), the combo helpers, the accessory
 * check boxes, and how the Edit items follow whichever text control has the focus. Prompt
 * generation into the output window is checked too. Focus, activation and menu popups settle only
 * after events run, so many checks wait with the QTRY_ macros.
 */
#include "form/FormData.h"
#include "platform/Codes.h"
#include "platform/Dialogs.h"
#include "windows/info/winAbout.h"
#include "windows/info/winLicense.h"
#include "windows/main/winMain.h"
#include "windows/output/winPrompt.h"

#include "support/ExpectedPrompt.h"
#include "support/TestWindows.h"
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <QTest>

using namespace Qt::StringLiterals;

// Clipboard contents that count how often anyone asks for them.
class CountingMimeData : public QMimeData {
public:
    // Counts every call to formats() or retrieveData(). It is mutable because both overrides are
    // const. Tests reset it to zero after their own setup, so only reads made by the steps under
    // test are counted.
    mutable int reads = 0;
    // Listing the formats counts as a read, because even that asks the clipboard owner for an
    // answer.
    QStringList formats() const override {
        ++reads;
        return QMimeData::formats();
    }

protected:
    // QMimeData's text and data getters fetch content through this protected hook, so counting
    // here also catches reads of the actual content.
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        ++reads;
        return QMimeData::retrieveData(mimeType, type);
    }
};

// One instance runs every private slot in declaration order. For each test, or each row of a
// data-driven test, it holds the main window from init and the dialog messages raised meanwhile.
class tst_MainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and each data row.
    void init() {
        messages.clear();
        // The sink is installed before the window is fetched, so messages raised while the window
        // is being built are caught as well. Each init replaces the previous lambda.
        platform::Dialogs::SetMessageSink([this](const QString& text) { messages << text; });
        // Geometry, focus and menu tests need the window exposed on screen, not just created.
        window = winMain::instance();
        // Waiting for exposure also makes the later qWaitForWindowActive calls meaningful.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        // Any dialog message counts as a failure. The messages are joined one per line to form the
        // failure text.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        // Closing every window means the next init asks winMain::instance() again rather than
        // reusing what this test left open.
        CloseAllWindows();
    }

    // Each window class answers for the window events it handles itself, by exact name, and for no other.
    void windowsNameTheEventsTheyHandle_data() {
        // Column with the class name to ask, compared as a string in the test body.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("handled");
        // The three events every window class here handles. The main window adds two more of its
        // own.
        const QStringList built{u"Layout"_s, u"CreateControls"_s, u"Opening"_s};
        // Expected for winMain: Layout, CreateControls, Opening, AddMenuHandlers, Closing.
        QTest::newRow("main window") << u"winMain"_s << built + QStringList{u"AddMenuHandlers"_s, u"Closing"_s};
        // The output window handles only the shared three, so Closing and AddMenuHandlers must be
        // reported as not handled.
        QTest::newRow("output window") << u"winPrompt"_s << built;
        QTest::newRow("About window") << u"winAbout"_s << built;
    }
    // Checks both directions: every expected name is reported as handled, and every near-miss or
    // foreign name is not.
    void windowsNameTheEventsTheyHandle() {
        QFETCH(QString, window);
        QFETCH(QStringList, handled);
        // Windows made but not built: the answer is the class's, whatever state a window is in.
        winMain main;
        winPrompt output;
        winAbout about;
        // Dispatches on the row's class name. Any name other than winMain or winPrompt falls
        // through to the About window.
        const auto ask = [&](const QString& name) {
            if (window == u"winMain")
                return main.IsEventImplemented(name);
            return window == u"winPrompt" ? output.IsEventImplemented(name) : about.IsEventImplemented(name);
        };
        for (const QString& name : handled)
            QVERIFY2(ask(name), qPrintable(name));
        // Near-misses test exact matching: a lower-case first letter, a trailing space and a null
        // string. Events of other windows test that a class claims nothing extra.
        const QStringList others{u"AddMenuHandlers"_s, u"Closing"_s,  u"Activated"_s, u"Resized"_s,
                                 u"opening"_s,         u"Opening "_s, QString()};
        for (const QString& name : others)
            QVERIFY2(handled.contains(name) || !ask(name), qPrintable(name));
    }

    // Checks the opening settings: title, visibility and the content area's fixed size limits.
    void opensWithItsSettings() {
        QCOMPARE(window->windowTitle(), u"Vesmira"_s);
        QVERIFY(window->isVisible());
        // The content area starts at 960x760. Its width can grow to 32000 but not shrink below
        // 960, and its height stays between 640 and 800.
        QCOMPARE(window->contentArea()->size(), QSize(960, 760));
        QCOMPARE(window->contentArea()->minimumSize(), QSize(960, 640));
        QCOMPARE(window->contentArea()->maximumSize(), QSize(32000, 800));
        // The window shows the one menu bar singleton, not a bar of its own.
        QCOMPARE(window->menuBar(), MainMenuBar::instance());
    }

    void holdsItsControlsInTabOrder() {
        // controls() returns the widgets in tab order.
        const QList<QWidget*> controls = window->controls();
        // 62 is the sum of the per-kind counts checked below: 27 + 17 + 14 + 1 + 3.
        QCOMPARE(controls.size(), 62);
        // Maps each name prefix to an exact class name. Because className() is compared, a
        // subclass or a control with any other prefix fails: value() returns an empty string for
        // an unknown prefix.
        const QHash<QString, QString> kindOfPrefix{{u"lbl"_s, u"platform::Label"_s},
                                                   {u"cmb"_s, u"platform::ComboBox"_s},
                                                   {u"chk"_s, u"platform::CheckBox"_s},
                                                   {u"txt"_s, u"platform::TextField"_s},
                                                   {u"btn"_s, u"platform::PushButton"_s}};
        QHash<QString, int> counts;
        // The list position is the tab position, so one loop checks tab index, lookup by name and
        // kind together.
        for (int tab = 0; tab < controls.size(); ++tab) {
            QWidget* control = controls[tab];
            // The stored TabIndex property must equal the control's place in the list, starting at
            // 0.
            QCOMPARE(control->property(platform::PropertyKey::TabIndex).toInt(), tab);
            // Looking a control up by its own name must give back that same widget.
            QCOMPARE(window->_ControlByName(control->objectName()), control);
            const QString prefix = control->objectName().left(3);
            QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kindOfPrefix.value(prefix));
            // operator[] inserts a zero for a prefix seen for the first time, then increments it.
            ++counts[prefix];
        }
        const int labels = counts[u"lbl"_s], combos = counts[u"cmb"_s], boxes = counts[u"chk"_s],
                  fields = counts[u"txt"_s], buttons = counts[u"btn"_s];
        QCOMPARE(labels, 27);
        QCOMPARE(combos, 17);
        QCOMPARE(boxes, 14);
        QCOMPARE(fields, 1);
        QCOMPARE(buttons, 3);
        // Tab order runs through the fields in form order and ends with the three buttons.
        QCOMPARE(controls[2], window->cmbStyle());
        QCOMPARE(controls[30], window->txtAccessoriesCustom());
        QCOMPARE(controls[36], window->cmbHairStyle());
        QCOMPARE(controls[54], window->cmbEnvironment());
        QCOMPARE(controls[61], window->btnLoadPreset());
        // Walks Qt's circular focus chain from the content area until it comes back around. It
        // keeps only listed controls, once each, in the order they are met.
        QList<QWidget*> chain;
        // Stopping at contentArea relies on the focus chain being a ring that passes through it
        // again.
        for (QWidget* w = window->contentArea()->nextInFocusChain(); w != window->contentArea();
             w = w->nextInFocusChain())
            if (controls.contains(w) && !chain.contains(w))
                chain.append(w);
        // The real focus order must match controls(), not only the stored TabIndex values.
        QCOMPARE(chain, controls);
    }

    // Each row gives a control's name, its exact geometry in content-area coordinates and the text
    // it shows at opening. An empty string means a combo or field that starts empty.
    void placesControlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("style heading") << u"lblSectionStyle"_s << QRect(20, 12, 200, 20) << u"Style"_s;
        QTest::newRow("profession heading is wider")
            << u"lblSectionProfession"_s << QRect(20, 302, 220, 20) << u"Profession / Class"_s;
        QTest::newRow("sunglasses is wider") << u"chkSunglasses"_s << QRect(160, 446, 140, 20) << u"Sunglasses"_s;
        QTest::newRow("mask ends the grid") << u"chkMask"_s << QRect(160, 542, 120, 20) << u"Mask"_s;
        QTest::newRow("custom field") << u"txtAccessoriesCustom"_s << QRect(20, 654, 320, 26) << QString();
        QTest::newRow("note") << u"lblAccessoriesNote"_s << QRect(20, 684, 500, 30)
                              << u"Enter comma-separated items. Only the first three selections are used."_s;
        QTest::newRow("rendering is narrower") << u"cmbRendering"_s << QRect(360, 602, 250, 26) << QString();
        QTest::newRow("negative") << u"cmbNegative"_s << QRect(640, 640, 300, 26) << QString();
        QTest::newRow("face heading") << u"lblSectionFace"_s << QRect(640, 12, 200, 20) << u"Face & Hair"_s;
        QTest::newRow("generate") << u"btnGenerate"_s << QRect(556, 710, 120, 30) << u"Generate"_s;
        QTest::newRow("save") << u"btnSavePreset"_s << QRect(688, 710, 120, 30) << u"Save Preset"_s;
        QTest::newRow("load") << u"btnLoadPreset"_s << QRect(820, 710, 120, 30) << u"Load Preset"_s;
    }
    void placesControlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // Finds the control through the window's own lookup by name. The row fails if no control
        // has that name.
        QWidget* control = window->_ControlByName(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QString shown;
        // Casts run from most to least specific. QAbstractButton covers both check boxes and push
        // buttons, and a combo reports its current edit text. A widget of any other kind leaves
        // shown empty.
        if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            shown = field->text();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            shown = combo->currentText();
        QCOMPARE(shown, text);
    }

    // Fonts and colours are set per control rather than inherited, so each one is checked on a
    // sample control.
    void fontsAndColoursAreFixed() {
        // Section headings are bold at 14 px. Ordinary labels such as lblRace are not bold.
        for (auto* heading : {window->lblSectionStyle(), window->lblSectionAttire(), window->lblSectionBody()}) {
            QCOMPARE(heading->font().pixelSize(), 14);
            QVERIFY(heading->font().bold());
        }
        QVERIFY(!window->lblRace()->font().bold());
        QVERIFY(window->btnGenerate()->font().bold());
        QCOMPARE(window->btnGenerate()->font().pixelSize(), 14);
        // Generate is styled like a heading but is not made the default button.
        QVERIFY(!window->btnGenerate()->isDefault());
        // Labels draw black text, and the custom field has a white base with black text.
        QCOMPARE(window->lblFace()->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(window->txtAccessoriesCustom()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(window->txtAccessoriesCustom()->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // Controls sit at fixed positions, so widening the window must move none of them.
    void resizingMovesNothing() {
        const QRect before = window->btnLoadPreset()->geometry();
        // 1200x700 lies within the content area's limits from opensWithItsSettings, so the resize
        // is applied and not clamped.
        window->resize(1200, 700);
        // QTRY_COMPARE waits because the new size reaches the widget only after the resize events
        // are processed.
        QTRY_COMPARE(window->contentArea()->width(), 1200);
        QCOMPARE(window->btnLoadPreset()->geometry(), before);
        // cmbNegative keeps the same rectangle as in the placesControlsAsDesigned table.
        QCOMPARE(window->cmbNegative()->geometry(), QRect(640, 640, 300, 26));
    }

    // Iterates the form's field definitions. Each names its combo and the suggestion list that
    // combo must hold.
    void openingFillsSuggestionsAndLeavesFieldsEmpty() {
        int total = 0;
        for (const auto& field : vesmira::FieldSet()) {
            // controlAs returns the control cast to the given type, and QVERIFY fails the test if
            // that gives null.
            auto* combo = window->controlAs<platform::ComboBox>(field.comboName);
            QVERIFY(combo);
            // Editable, with no current item and no completer: the suggestions only offer text,
            // and typing is never auto-completed.
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->currentText(), QString());
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(combo->completer(), nullptr);
            QStringList rows;
            for (int i = 0; i < combo->count(); ++i)
                rows << combo->itemText(i);
            QCOMPARE(rows, field.options);
            // Summing the combos' item counts catches a combo with extra or missing items across
            // the whole form.
            total += combo->count();
        }
        QCOMPARE(total, 179);
        QCOMPARE(window->cmbGender()->itemText(0), u"Male"_s);
        QCOMPARE(window->cmbGender()->itemText(1), u"Female"_s);
        QCOMPARE(window->cmbProfession()->itemText(14), u"Scientist (futuristic)"_s);
        // Sample entries at fixed indexes pin the order of the suggestion lists.
        QCOMPARE(window->cmbRace()->itemText(2), u"Black"_s);

        // Fourteen accessory boxes, labelled in AccessoryList order and all unticked at opening.
        QCOMPARE(window->accessoryCheckboxes.size(), 14);
        for (int i = 0; i < 14; ++i) {
            QCOMPARE(window->accessoryCheckboxes[i]->text(), vesmira::AccessoryList()[i]);
            QVERIFY(!window->accessoryCheckboxes[i]->isChecked());
        }
        QCOMPARE(window->accessoryCheckboxes.first(), window->chkSpectacles());
        QCOMPARE(window->accessoryCheckboxes.last(), window->chkMask());

        // The output window already exists after opening but stays hidden with both text areas
        // empty. existing() is used here and below to look at the current output window.
        winPrompt* output = winPrompt::existing();
        QVERIFY(output);
        QVERIFY(!output->isVisible());
        QCOMPARE(output->txtPromptOutput()->toPlainText(), QString());
        QCOMPARE(output->txtJsonOutput()->toPlainText(), QString());
    }

    // Choosing an item by index must fill the whole edit text, not just the start of it.
    void pickingASuggestionSetsTheWholeText() {
        window->cmbNegative()->setCurrentIndex(1);
        QCOMPARE(winMain::ComboText(window->cmbNegative()), u"No blur, no noise, no artifacts"_s);
        window->cmbAttireHead()->setCurrentIndex(0);
        QCOMPARE(winMain::ComboText(window->cmbAttireHead()), u"None"_s);
    }

    // With no completer, typing "Anime" leaves exactly the typed text and no longer suggestion.
    void typingDoesNotComplete() {
        window->cmbStyle()->setFocus();
        QTest::keyClicks(window->cmbStyle(), u"Anime"_s);
        QCOMPARE(window->cmbStyle()->currentText(), u"Anime"_s);
    }

    // The static helpers accept null controls. Reading gives an empty string or the default
    // exactly as given, spaces included, and setting does nothing.
    void fieldOperations() {
        QCOMPARE(winMain::ComboText(nullptr), QString());
        QCOMPARE(winMain::ComboOrDefault(nullptr, u" x "_s), u" x "_s);
        winMain::SetComboValue(nullptr, u"ignored"_s);
        // SetComboValue stores the raw text, spaces included. ComboText trims when reading, giving
        // "Bob cut".
        winMain::SetComboValue(window->cmbHairStyle(), u"  Bob cut  "_s);
        QCOMPARE(window->cmbHairStyle()->currentText(), u"  Bob cut  "_s);
        QCOMPARE(winMain::ComboText(window->cmbHairStyle()), u"Bob cut"_s);
        // Setting a value leaves the 7 suggestions alone and adds no item.
        QCOMPARE(window->cmbHairStyle()->count(), 7);
        winMain::SetComboValue(window->cmbHairStyle(), u"   "_s);
        // Text of only spaces counts as empty, so the default comes back. An empty default stays
        // empty.
        QCOMPARE(winMain::ComboOrDefault(window->cmbHairStyle(), u"unspecified"_s), u"unspecified"_s);
        QCOMPARE(winMain::ComboOrDefault(window->cmbHairStyle(), QString()), QString());

        // AddComboOptions replaces the items rather than appending.
        winMain::AddComboOptions(nullptr, nullptr);
        const QStringList twice{u"a"_s, u" a "_s, u"a"_s};
        // Adding the same three-item list twice still leaves 3 items. Duplicates are kept as
        // given, " a " included, and no item becomes current.
        winMain::AddComboOptions(window->cmbFace(), &twice);
        winMain::AddComboOptions(window->cmbFace(), &twice);
        QCOMPARE(window->cmbFace()->count(), 3);
        QCOMPARE(window->cmbFace()->itemText(1), u" a "_s);
        QCOMPARE(window->cmbFace()->currentText(), QString());
        // A null list clears all items, leaving a count of 0.
        winMain::AddComboOptions(window->cmbFace(), nullptr);
        QCOMPARE(window->cmbFace()->count(), 0);
    }

    // Tests how accessory selections are read and applied by name.
    void accessoriesAreListedAndTickedByName() {
        // Ticked in the order Mask, Ring, Spectacles, Watch, but listed below in check-box order,
        // so tick order does not matter.
        window->chkMask()->setChecked(true);
        window->chkRing()->setChecked(true);
        window->chkSpectacles()->setChecked(true);
        window->chkWatch()->setChecked(true);
        QCOMPARE(window->AccessoryNamesSelected(), (QStringList{u"Spectacles"_s, u"Ring"_s, u"Watch"_s, u"Mask"_s}));
        // AccessoriesValue keeps only the first three items. Here four boxes are ticked, so the
        // result is Spectacles, Ring, Watch: Mask and the custom text are left out.
        window->txtAccessoriesCustom()->setText(u"hat, scarf"_s);
        QCOMPARE(window->AccessoriesValue(), u"Spectacles, Ring, Watch"_s);

        // Names match after trimming and ignoring case: "  ring " ticks Ring and "WATCH" ticks
        // Watch. "Hat", "Sun glasses", the combined "Ring, Watch" and the empty string match
        // nothing.
        const QStringList names{u"  ring "_s, u"WATCH"_s, u"Hat"_s, u"Sun glasses"_s, u"Ring, Watch"_s, u""_s};
        // The earlier ticks on Spectacles and Mask are cleared, so applying a list sets the whole
        // selection rather than adding to it.
        window->ApplyAccessoriesFrom(&names);
        QCOMPARE(window->AccessoryNamesSelected(), (QStringList{u"Ring"_s, u"Watch"_s}));
        // A null list unticks every box.
        window->ApplyAccessoriesFrom(nullptr);
        QVERIFY(window->AccessoryNamesSelected().isEmpty());

        // Running InitializeUI again must not build a second set of accessory boxes.
        window->InitializeUI();
        QCOMPARE(window->accessoryCheckboxes.size(), 14);
    }

    // ClearForm empties values but keeps suggestions.
    void clearFormEmptiesEverything() {
        window->cmbStyle()->setEditText(u"Anime"_s);
        window->chkRing()->setChecked(true);
        window->txtAccessoriesCustom()->setText(u"x"_s);
        // Generating first puts text in the output window, so the check below shows that ClearForm
        // empties that too.
        window->GeneratePrompt();
        window->ClearForm();
        QCOMPARE(window->cmbStyle()->currentText(), QString());
        // The style combo keeps its 18 suggestions. Only the text is cleared.
        QCOMPARE(window->cmbStyle()->count(), 18);
        QVERIFY(!window->chkRing()->isChecked());
        QCOMPARE(window->txtAccessoriesCustom()->text(), QString());
        QCOMPARE(winPrompt::instance()->txtPromptOutput()->toPlainText(), QString());
        // ComboControls lists the 17 form combos and ends with the negative-prompt box.
        QCOMPARE(window->ComboControls().size(), 17);
        QCOMPARE(window->ComboControls().last(), window->cmbNegative());
    }

    // Each row gives a menu object name, its text with the & mnemonic marker, and its shortcut.
    // Separators and top-level menus have none, and separators have no text.
    void menuEntriesAreFoundByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("FileMenu") << u"FileMenu"_s << u"&File"_s << QKeySequence();
        QTest::newRow("FileQuit") << u"FileQuit"_s << u"&Quit"_s << QKeySequence(u"Ctrl+Q"_s);
        QTest::newRow("EditMenu") << u"EditMenu"_s << u"&Edit"_s << QKeySequence();
        QTest::newRow("EditUndo") << u"EditUndo"_s << u"&Undo"_s << QKeySequence(u"Ctrl+Z"_s);
        QTest::newRow("EditSeparator1") << u"EditSeparator1"_s << QString() << QKeySequence();
        QTest::newRow("EditCut") << u"EditCut"_s << u"Cu&t"_s << QKeySequence(u"Ctrl+X"_s);
        QTest::newRow("EditCopy") << u"EditCopy"_s << u"&Copy"_s << QKeySequence(u"Ctrl+C"_s);
        QTest::newRow("EditPaste") << u"EditPaste"_s << u"&Paste"_s << QKeySequence(u"Ctrl+V"_s);
        QTest::newRow("EditClear") << u"EditClear"_s << u"&Delete"_s << QKeySequence();
        QTest::newRow("EditSeparator2") << u"EditSeparator2"_s << QString() << QKeySequence();
        QTest::newRow("EditSelectAll") << u"EditSelectAll"_s << u"Select &All"_s << QKeySequence(u"Ctrl+A"_s);
        QTest::newRow("HelpMenu") << u"HelpMenu"_s << u"&Help"_s << QKeySequence();
        QTest::newRow("HelpAbout") << u"HelpAbout"_s << u"About"_s << QKeySequence();
        QTest::newRow("HelpLicenseAgreement") << u"HelpLicenseAgreement"_s << u"License Agreement"_s << QKeySequence();
    }
    void menuEntriesAreFoundByName() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        // Looks the entry up on the shared bar by object name. It must exist and be visible.
        QAction* item = MainMenuBar::instance()->item(name);
        QVERIFY(item);
        QCOMPARE(item->text(), text);
        QCOMPARE(item->shortcut(), shortcut);
        QVERIFY(item->isVisible());
    }

    // The window's accessors return the bar's own QAction objects, not copies.
    void menuItemAccessorsReturnTheBarsEntries() {
        MainMenuBar* bar = MainMenuBar::instance();
        QCOMPARE(window->EditUndo(), bar->item(u"EditUndo"_s));
        // For a whole menu, the accessor returns the QMenu's menuAction.
        QCOMPARE(window->HelpMenu(), bar->findChild<QMenu*>(u"HelpMenu"_s)->menuAction());
        QVERIFY(window->EditSeparator1()->isSeparator());
        // Quit carries QuitRole and is a QuitMenuItem.
        QCOMPARE(window->FileQuit()->menuRole(), QAction::QuitRole);
        QVERIFY(qobject_cast<QuitMenuItem*>(window->FileQuit()));
        const QList<QAction*> edit = bar->findChild<QMenu*>(u"EditMenu"_s)->actions();
        // Eight Edit actions: Undo, a separator, Cut, Copy, Paste, Delete, a separator, Select
        // All. So index 1 is the first separator and index 7 is Select All.
        QCOMPARE(edit.size(), 8);
        QCOMPARE(edit[1], window->EditSeparator1());
        QCOMPARE(edit[7], window->EditSelectAll());
    }

    // The Edit menu works out its items' state as it opens (updateEditItems), then acts on the field.
    void editItemsActOnTheFocusedField() {
        // The window must be active for setFocus to make the combo the application's focus widget.
        window->activateWindow();
        window->cmbProfession()->setEditText(u"Space Marine"_s);
        window->cmbProfession()->setFocus();
        // The check guards against a null focus widget while it waits for the focus to arrive.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                     u"cmbProfession"_s);
        // Each trigger is preceded by updateEditItems, which is what opening the menu would run,
        // so every item's enabled state matches the field's current state.
        MainMenuBar::instance()->updateEditItems();
        QVERIFY(window->EditSelectAll()->isEnabled());
        window->EditSelectAll()->trigger();
        QCOMPARE(window->cmbProfession()->lineEdit()->selectedText(), u"Space Marine"_s);
        MainMenuBar::instance()->updateEditItems();
        QVERIFY(window->EditCopy()->isEnabled());
        window->EditCopy()->trigger();
        // Copying with everything selected puts the whole text on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Space Marine"_s);

        window->txtAccessoriesCustom()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->txtAccessoriesCustom());
        MainMenuBar::instance()->updateEditItems();
        QVERIFY(window->EditPaste()->isEnabled());
        // Nothing is selected in the fresh field, so Copy is off. Paste is on because the field
        // takes text.
        QVERIFY(!window->EditCopy()->isEnabled());
        window->EditPaste()->trigger();
        QCOMPARE(window->txtAccessoriesCustom()->text(), u"Space Marine"_s);
        MainMenuBar::instance()->updateEditItems();
        // Select All and then Delete leave the field empty, and that deletion must be undoable.
        window->EditSelectAll()->trigger();
        MainMenuBar::instance()->updateEditItems();
        window->EditClear()->trigger();
        QCOMPARE(window->txtAccessoriesCustom()->text(), QString());
        MainMenuBar::instance()->updateEditItems();
        QVERIFY(window->EditUndo()->isEnabled());
        // Undo brings back the pasted "Space Marine", not the field's original empty text.
        window->EditUndo()->trigger();
        QCOMPARE(window->txtAccessoriesCustom()->text(), u"Space Marine"_s);
    }

    // Which Edit items the focused control can carry out. Paste goes by whether the control takes text, not by the
    // clipboard, which another program may hold without answering.
    void editItemsFollowTheFocusedControl_data() {
        // set is applied with setText, which leaves nothing to undo. typed is entered with key
        // clicks, which can be undone. selected counts characters selected at the end of the text.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected"); // characters selected at the end of the text
        QTest::addColumn<QStringList>("enabled");
        const QString paste = u"EditPaste"_s, selectAll = u"EditSelectAll"_s;
        // An empty field offers only Paste, since nothing can be selected, copied or undone.
        QTest::newRow("empty field") << u"cmbRace"_s << QString() << QString() << 0 << QStringList{paste};
        QTest::newRow("set text: nothing to undo, nothing selected")
            << u"cmbRace"_s << u"human elf"_s << QString() << 0 << QStringList{paste, selectAll};
        QTest::newRow("typed text can be undone")
            << u"cmbRace"_s << QString() << u"elf"_s << 0 << QStringList{u"EditUndo"_s, paste, selectAll};
        QTest::newRow("part selected") << u"cmbRace"_s << u"human elf"_s << QString() << 3
                                       << QStringList{u"EditCut"_s, u"EditCopy"_s, paste, u"EditClear"_s, selectAll};
        QTest::newRow("custom accessories field")
            << u"txtAccessoriesCustom"_s << u"hat"_s << QString() << 0 << QStringList{paste, selectAll};
        // Controls that take no text enable no Edit item, not even Paste.
        QTest::newRow("check box") << u"chkRing"_s << QString() << QString() << 0 << QStringList{};
        QTest::newRow("button") << u"btnGenerate"_s << QString() << QString() << 0 << QStringList{};
    }
    void editItemsFollowTheFocusedControl() {
        QFETCH(QString, focus);
        QFETCH(QString, set);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        QFETCH(QStringList, enabled);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Looks the control up by object name among the window's children.
        auto* control = window->findChild<QWidget*>(focus);
        QVERIFY(control);
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
        QLineEdit* field = nullptr;
        // For an editable combo the text lives in its line edit. Check boxes and buttons leave
        // field null and skip the text setup.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            field = combo->lineEdit();
        else
            field = qobject_cast<QLineEdit*>(control);
        if (field) {
            field->setText(set);
            QTest::keyClicks(field, typed);
            // Selects the last `selected` characters. For "human elf" with selected 3, this is
            // setSelection(6, 3), which selects "elf".
            field->setSelection(static_cast<int>(field->text().size()) - selected, selected);
        }

        auto* edit = MainMenuBar::instance()->findChild<QMenu*>(u"EditMenu"_s);
        // Alt+E opens the Edit menu through its mnemonic, so the items are worked out as the menu
        // opens.
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(edit->isVisible());
        QStringList actual;
        // Names are read in a fixed order, so actual lines up with the expected lists above.
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            if (MainMenuBar::instance()->item(QString::fromLatin1(name))->isEnabled())
                actual << QString::fromLatin1(name);
        // The menu is closed before comparing, so a failed comparison does not leave a popup open
        // for the next test.
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(actual, enabled);
    }

    // The Edit menu opened with the mouse while the output window has the focus answers that window's text area:
    // the focus stays where it was until the menu is chosen from.
    void editMenuServesTheOutputAreaWithTheFocus() {
        // GeneratePrompt fills and shows the output window, so its text area has something to
        // select.
        window->GeneratePrompt();
        winPrompt* output = winPrompt::instance();
        output->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(output));
        QPlainTextEdit* area = output->txtPromptOutput();
        area->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), area);
        // The cursor starts at position 0. Moving to the next word with KeepAnchor selects from
        // the start to there.
        QTextCursor cursor(area->document());
        cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        // A known clipboard value shows whether Copy really ran.
        QGuiApplication::clipboard()->setText(u"before"_s);

        auto* bar = MainMenuBar::instance();
        auto* edit = bar->findChild<QMenu*>(u"EditMenu"_s);
        // A mouse click on the Edit title opens the menu without moving the keyboard focus out of
        // the output area.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        QTRY_VERIFY(edit->isVisible());
        QStringList enabled;
        for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"})
            if (bar->item(QString::fromLatin1(name))->isEnabled())
                enabled << QString::fromLatin1(name);
        // With a selection in a fresh text area, every item except Undo is enabled.
        QCOMPARE(enabled,
                 (QStringList{u"EditCut"_s, u"EditCopy"_s, u"EditPaste"_s, u"EditClear"_s, u"EditSelectAll"_s}));
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(window->EditCopy()).center());
        QTRY_VERIFY(!edit->isVisible());
        // The clipboard must hold exactly what the cursor selected.
        QCOMPARE(QGuiApplication::clipboard()->text(), cursor.selectedText());
    }

    // The menu bar takes the focus when a menu opens from the keyboard; the Edit items still answer the field
    // that had it.
    void editMenuFromTheKeyboard_data() {
        // throughFileMenu opens File with Alt+F and moves right to Edit. selectedLength is the
        // number of characters selected at the end of "Space Marine". itemKey is the mnemonic
        // pressed in the open menu. The last two columns are the expected selection and clipboard.
        QTest::addColumn<bool>("throughFileMenu");
        QTest::addColumn<int>("selectedLength");
        QTest::addColumn<int>("itemKey");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("Alt+E, A selects all") << false << 0 << int(Qt::Key_A) << u"Space Marine"_s << u"before"_s;
        QTest::newRow("Alt+F, Right, A selects all") << true << 0 << int(Qt::Key_A) << u"Space Marine"_s << u"before"_s;
        // Selecting 6 characters gives setSelection(6, 6), which is "Marine". C then copies it
        // over "before".
        QTest::newRow("Alt+E, C copies the selection") << false << 6 << int(Qt::Key_C) << u"Marine"_s << u"Marine"_s;
    }
    void editMenuFromTheKeyboard() {
        QFETCH(bool, throughFileMenu);
        QFETCH(int, selectedLength);
        QFETCH(int, itemKey);
        QFETCH(QString, selected);
        QFETCH(QString, clipboard);
        // Set every time, so rows that do not copy can show that the clipboard was left alone.
        QGuiApplication::clipboard()->setText(u"before"_s);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QLineEdit* field = window->cmbProfession()->lineEdit();
        window->cmbProfession()->setEditText(u"Space Marine"_s);
        window->cmbProfession()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbProfession());
        // 12 is the length of "Space Marine". With selectedLength 0, nothing is selected and the
        // cursor is at the end.
        field->setSelection(12 - selectedLength, selectedLength);

        auto* edit = MainMenuBar::instance()->findChild<QMenu*>(u"EditMenu"_s);
        if (throughFileMenu) {
            QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
            auto* file = MainMenuBar::instance()->findChild<QMenu*>(u"FileMenu"_s);
            QTRY_VERIFY(file->isVisible());
            QTest::keyClick(file, Qt::Key_Right);
        } else {
            QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        }
        QTRY_VERIFY(edit->isVisible());
        // Even though the menu bar now holds the focus, the items answer the combo's field. Copy
        // is on only when part of the text is selected.
        QVERIFY(window->EditSelectAll()->isEnabled());
        QVERIFY(window->EditPaste()->isEnabled());
        QCOMPARE(window->EditCopy()->isEnabled(), selectedLength > 0);
        QTest::keyClick(edit, Qt::Key(itemKey));
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // After the menu closes, the focus must return to the field that had it.
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbProfession());
    }

    // Another program can hold the clipboard and be slow to answer (or not answer at all): neither typing nor opening
    // the Edit menu may ask it.
    void typingAndTheEditMenuNeverAskTheClipboard() {
        // The clipboard takes ownership of the object. The test keeps the pointer only to read and
        // reset the counter.
        auto* watched = new CountingMimeData;
        watched->setText(u"pasted"_s);
        QGuiApplication::clipboard()->setMimeData(watched);
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->cmbRace()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbRace());
        // Reset after setup, so reads caused by setMimeData or the focus change are not counted.
        watched->reads = 0;
        QTest::keyClicks(window->cmbRace(), u"human elf"_s);
        window->cmbRace()->lineEdit()->setSelection(6, 3);
        window->cmbGender()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbGender());
        // Typing, selecting and moving the focus between fields must make no clipboard reads.
        QTest::keyClicks(window->cmbGender(), u"female"_s);
        QCOMPARE(watched->reads, 0);

        auto* edit = MainMenuBar::instance()->findChild<QMenu*>(u"EditMenu"_s);
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(edit->isVisible());
        // Recorded while the menu is open, before Escape, so closing the menu cannot add to it.
        const int readsWhileOpening = watched->reads;
        const bool paste = window->EditPaste()->isEnabled();
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(!edit->isVisible());
        QCOMPARE(readsWhileOpening, 0);
        // Paste is enabled without any clipboard read, so it must come from the field taking text.
        QVERIFY(paste);
    }

    // Pressing and releasing Alt hands the focus to the menu bar without opening a menu; once the focus moves on to
    // another field, the first field no longer shows its selection, as with any change of focus.
    void altAloneLeavesNoSelectionBehind() {
        // Pressing Alt alone, then clicking another field, must clear the first field's selection.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->cmbRace()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbRace());
        QTest::keyClicks(window->cmbRace(), u"human elf"_s);
        QLineEdit* race = window->cmbRace()->lineEdit();
        race->setSelection(6, 3);
        // Typing "human elf" and selecting from 6 for 3 characters selects "elf".
        QCOMPARE(race->selectedText(), u"elf"_s);
        // Pressing and releasing Alt on its own gives the focus to the menu bar without opening a
        // menu.
        QTest::keyPress(window, Qt::Key_Alt);
        QTest::keyRelease(window, Qt::Key_Alt);
        QTRY_VERIFY(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
        // Clicking the gender field moves the focus on from the menu bar.
        QTest::mouseClick(window->cmbGender()->lineEdit(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), window->cmbGender());
        QVERIFY(!race->hasSelectedText());
        // Only the selection goes. The typed text stays.
        QCOMPARE(window->cmbRace()->currentText(), u"human elf"_s);
    }

    // The quit shortcut belongs to the program, not only to the window that shows the menu bar.
    void quitShortcutWorksFromEveryWindow_data() {
        // Names the window that is in front when Ctrl+Q is pressed.
        QTest::addColumn<QString>("front");
        QTest::newRow("main window") << u"main"_s;
        QTest::newRow("output window") << u"output"_s;
        QTest::newRow("licence window") << u"licence"_s;
    }
    // Ctrl+Q in any front window must close the main window.
    void quitShortcutWorksFromEveryWindow() {
        QFETCH(QString, front);
        QWidget* active = window;
        if (front == u"output") {
            // GeneratePrompt shows the output window, so it can be brought to the front.
            window->GeneratePrompt();
            active = winPrompt::existing();
        } else if (front == u"licence") {
            // Triggering the Help entry opens the licence window, which existing() then returns.
            MainMenuBar::instance()->item(u"HelpLicenseAgreement"_s)->trigger();
            active = winLicense::existing();
        }
        active->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(active));
        QTest::keyClick(active, Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q must close the main window even when pressed in another window, and no main
        // window may remain.
        QTRY_VERIFY(window->isClosed());
        QCOMPARE(winMain::existing(), nullptr);
    }

    // With the form untouched, the output uses placeholders: DEFAULT for style and negative,
    // unspecified for the subject.
    void generateShowsAndFillsTheOutputWindow() {
        QTest::mouseClick(window->btnGenerate(), Qt::LeftButton);
        winPrompt* output = winPrompt::existing();
        QVERIFY(output);
        QVERIFY(output->isVisible());
        const QString prompt = output->txtPromptOutput()->toPlainText();
        QVERIFY(prompt.startsWith(
            u"Style & Subject Core: **DEFAULT** style character portrait of a **unspecified**\n\nFace expression: "_s));
        QVERIFY(prompt.endsWith(u"Negative Prompt: DEFAULT"_s));
        // 18 newlines make 19 lines, matching the blank-line layout of the full expected prompt in
        // the next test.
        QCOMPARE(prompt.count(u'\n'), 18);
        QVERIFY(output->txtJsonOutput()->toPlainText().startsWith(u"{\n  \"style\": \"DEFAULT\",\n"_s));
    }

    // Every field goes to its own place: distinct values show which box each part is read from, and an empty form
    // shows which placeholder each part gets.
    void generateTakesEachFieldFromItsOwnBox_data() {
        // values lists 17 texts in the same order as the boxes list in the test body.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("json");
        QTest::newRow("every field set")
            << QStringList{u"Oil painting realism"_s,
                           u"Elf"_s,
                           u"Female"_s,
                           u"Adult"_s,
                           u"Mage"_s,
                           u"Serene"_s,
                           u"Bun"_s,
                           u"Silver"_s,
                           u"Gray"_s,
                           u"Sitting"_s,
                           u"Hands in lap"_s,
                           u"Robes"_s,
                           u"Hood"_s,
                           u"Boots"_s,
                           u"Library"_s,
                           u"Matte finish"_s,
                           u"Avoid low-res"_s}
            << u"Style & Subject Core: **Oil painting realism** style character portrait of a **Elf** **Female**, "
               u"**Adult**, **Mage**, **Ring, cape**\n"
               u"\n"
               u"Face expression: **Serene**\n"
               u"Hair style: **Bun** style\n"
               u"Hair color: highly detailed **Silver** hair\n"
               u"Eye color: beautiful expressive **Gray** eyes.\n"
               u"\n"
               u"Body pose/activity: The character **Sitting**\n"
               u"Hand pose/activity: **Hands in lap**\n"
               u"\n"
               u"Base Outfit: **Robes**\n"
               u"Head Outfit: **Hood**\n"
               u"Feet Outfit: Wearing **Boots** on the feet\n"
               u"\n"
               u"Background/Scene/Environment: **Library**\n"
               u"\n"
               u"Color & Rendering: Matte finish\n"
               u"\n"
               u"Negative Prompt: Avoid low-res"_s
            << u"{\n"
               u"  \"style\": \"Oil painting realism\",\n"
               u"  \"race\": \"Elf\",\n"
               u"  \"gender\": \"Female\",\n"
               u"  \"age\": \"Adult\",\n"
               u"  \"profession\": \"Mage\",\n"
               u"  \"accessories\": \"Ring, cape\",\n"
               u"  \"face\": \"Serene\",\n"
               u"  \"hairStyle\": \"Bun\",\n"
               u"  \"hairColor\": \"Silver\",\n"
               u"  \"eyeColor\": \"Gray\",\n"
               u"  \"bodyPose\": \"Sitting\",\n"
               u"  \"handPose\": \"Hands in lap\",\n"
               u"  \"attire\": {\n"
               u"    \"general\": \"Robes\",\n"
               u"    \"head\": \"Hood\",\n"
               u"    \"footwear\": \"Boots\"\n"
               u"  },\n"
               u"  \"environment\": \"Library\",\n"
               u"  \"rendering\": \"Matte finish\",\n"
               u"  \"negative\": \"Avoid low-res\"\n"
               u"}"_s;
        // QStringList(17) gives 17 empty strings. The expected empty-form texts come from the
        // support header.
        QTest::newRow("every field empty") << QStringList(17) << support::EmptyFormPrompt << support::EmptyFormJson;
    }
    void generateTakesEachFieldFromItsOwnBox() {
        QFETCH(QStringList, values);
        QFETCH(QString, prompt);
        QFETCH(QString, json);
        // Fixed order matching the values column. Index 0 is style and index 16 is negative.
        const QList<QComboBox*> boxes{window->cmbStyle(),      window->cmbRace(),       window->cmbGender(),
                                      window->cmbAge(),        window->cmbProfession(), window->cmbFace(),
                                      window->cmbHairStyle(),  window->cmbHairColor(),  window->cmbEyeColor(),
                                      window->cmbBodyPose(),   window->cmbHandPose(),   window->cmbAttireGeneral(),
                                      window->cmbAttireHead(), window->cmbFootwear(),   window->cmbEnvironment(),
                                      window->cmbRendering(),  window->cmbNegative()};
        for (qsizetype i = 0; i < boxes.size(); ++i)
            boxes[i]->setEditText(values[i]);
        // Accessories are set only in the full row: ticking Ring and typing "cape" gives "Ring,
        // cape". The empty row has no accessories.
        if (!values[0].isEmpty()) {
            window->chkRing()->setChecked(true);
            window->txtAccessoriesCustom()->setText(u"cape"_s);
        }
        QTest::mouseClick(window->btnGenerate(), Qt::LeftButton);
        winPrompt* output = winPrompt::existing();
        QCOMPARE(output->txtPromptOutput()->toPlainText(), prompt);
        QCOMPARE(output->txtJsonOutput()->toPlainText(), json);
    }

    // Fills the form through typing, picks and ticks to check how each is read.
    void generateReadsTheWholeForm() {
        // Typed with surrounding spaces. The prompt shows it trimmed, while the combo keeps the
        // raw text, as checked at the end.
        QTest::keyClicks(window->cmbStyle()->lineEdit(), u"  Glossy PvC figure "_s);
        // Index 1 of the gender suggestions is "Female".
        window->cmbGender()->setCurrentIndex(1);
        QTest::keyClicks(window->cmbAge()->lineEdit(), u"Adult"_s);
        window->chkWatch()->setChecked(true);
        // Watch is ticked first, then custom entries follow in order, with the empty entry
        // skipped. Only three items are kept in total: Watch, cape, "gold" ring. hat and boots are
        // left out.
        QTest::keyClicks(window->txtAccessoriesCustom(), u" cape, , \"gold\" ring, hat, boots"_s);
        window->cmbRendering()->setCurrentIndex(1);
        QTest::keyClicks(window->cmbFace()->lineEdit(), u"Smirk: \\sly\\"_s);
        QTest::mouseClick(window->btnGenerate(), Qt::LeftButton);

        winPrompt* output = winPrompt::existing();
        const QStringList lines = output->txtPromptOutput()->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines[0], u"Style & Subject Core: **Glossy PvC figure** style character portrait of a **unspecified** "
                           u"**Female**, **Adult**, **Watch, cape, \"gold\" ring**"_s);
        // The prompt keeps backslashes and quotes as typed.
        QCOMPARE(lines[2], u"Face expression: **Smirk: \\sly\\**"_s);
        QCOMPARE(lines[16], u"Color & Rendering: High detail, global illumination"_s);
        QCOMPARE(lines[19], QString());
        QCOMPARE(lines[20],
                 u"Reinforces the look of a hard, manufactured plastic toy with sharp edges and stylized details."_s);
        const QString json = output->txtJsonOutput()->toPlainText();
        // The JSON escapes quotes as \" and doubles backslashes. Empty fields, such as general
        // attire, become "unspecified".
        QVERIFY(json.contains(u"\n  \"accessories\": \"Watch, cape, \\\"gold\\\" ring\",\n"_s));
        QVERIFY(json.contains(u"\n  \"face\": \"Smirk: \\\\sly\\\\\",\n"_s));
        QVERIFY(json.contains(u"\n  \"attire\": {\n    \"general\": \"unspecified\",\n"_s));
        // The form is only read.
        QCOMPARE(window->cmbStyle()->currentText(), u"  Glossy PvC figure "_s);
        QVERIFY(window->chkWatch()->isChecked());
    }

    // A second generate reuses the output window. Once that window closes, the next generate
    // builds a new one.
    void secondGenerateReplacesEditsAndExitBuildsANewWindow() {
        window->GeneratePrompt();
        winPrompt* first = winPrompt::existing();
        // A user edit in the output area is overwritten by the next generate.
        first->txtPromptOutput()->setPlainText(u"edited"_s);
        window->GeneratePrompt();
        QVERIFY(first->txtPromptOutput()->toPlainText().startsWith(u"Style & Subject Core"_s));
        // The same output window is reused rather than a second one being opened.
        QCOMPARE(winPrompt::existing(), first);

        // The Exit button closes the output window, and existing() then returns null.
        QTest::mouseClick(first->btnExit(), Qt::LeftButton);
        QVERIFY(first->isClosed());
        QCOMPARE(winPrompt::existing(), nullptr);
        window->GeneratePrompt();
        winPrompt* second = winPrompt::existing();
        // A new window, distinct from the closed one, is built, shown and filled.
        QVERIFY(second && second != first);
        QVERIFY(second->isVisible());
        QVERIFY(!second->txtJsonOutput()->toPlainText().isEmpty());
    }

private:
    // Set by init for each test from winMain::instance().
    winMain* window = nullptr;
    // Filled by the dialog sink. cleanup requires it to be empty.
    QStringList messages;
};

// Creates the QApplication the widgets need and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
