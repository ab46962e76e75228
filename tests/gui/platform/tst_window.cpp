/*
 * Tests the platform window layer through Probe, a window whose four controls come from the
 * PROBE_CONTROLS table and whose build hooks append to gSteps as they run. init clears gSteps and
 * messages and sends each dialog message into messages, and cleanup calls CloseAllWindows after
 * every test. Tests that call Probe::instance() start from a window that the accessor builds.
 * Other tests make a Probe or a bare control on the stack and drive it through SetProperties
 * descriptions. Geometry, focus chain, key and screen tests compare what Qt reports against sizes
 * worked out from the same descriptions.
 */
#include "platform/Codes.h"
#include "platform/Dialogs.h"
#include "platform/SetProperties.h"
#include "platform/Window.h"
#include "platform/WindowSettings.h"

#include "support/TestWindows.h"
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include <QTest>

using namespace Qt::StringLiterals;
using platform::ControlDescription;

namespace {

// Hook names in the order they ran, each CreateControls and Opening entry followed by the control
// count at that moment; init clears it, so each test sees only its own window's steps.
QStringList gSteps;

// The minimum width equals the opening width and the minimum height is 20 less, so Settings(400,
// 300, false) gives a 400x280 minimum; anchorsKeepDistancesToTheEdges relies on that floor when it
// shrinks the window to 300x100.
ControlDescription Settings(int width, int height, bool visible, bool resizeable = true) {
    platform::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.minimumWidth = width;
    settings.minimumHeight = height - 20;
    settings.title = u"Probe"_s;
    settings.maximizeButton = false;
    settings.resizeable = resizeable;
    settings.visible = visible;
    return platform::WindowSettingsDescription(settings);
}

// By default only left and top are locked, so a control keeps its place and size when the window
// grows unless the caller also locks right or bottom.
ControlDescription Placed(const QString& name, int tab, QRect r, bool lockRight = false, bool lockBottom = false,
                          bool lockLeft = true, bool lockTop = true) {
    ControlDescription d;
    d.add(u"Name", name)
        .add(u"Left", r.x())
        .add(u"Top", r.y())
        .add(u"Width", r.width())
        .add(u"Height", r.height())
        .add(u"LockLeft", lockLeft)
        .add(u"LockTop", lockTop)
        .add(u"LockRight", lockRight)
        .add(u"LockBottom", lockBottom)
        .add(u"TabIndex", tab);
    return d;
}

// What a window's content takes in one direction when it opens.
enum Takes { OpeningSize, AllTheRoom, MinimumSize };

// A narrow string literal would otherwise compile as a Boolean setting.
template <typename D> constexpr bool TakesNarrowText = requires(D d) {
    // Only whether this call compiles matters; the requires-expression never runs it.
    d.add(u"Text", "hello");
};
static_assert(!TakesNarrowText<ControlDescription>);

// X(tab, name, Kind, Event, geometry, lock right, lock bottom, lock left, lock top), in creation order.
#define PROBE_CONTROLS(X)                                                                                              \
    X(1, lblLink, Label, MouseDown, (QRect(10, 10, 100, 20)), false, false, true, true)                                \
    X(2, txtWide, TextArea, None, (QRect(20, 40, 360, 100)), true, false, true, true)                                  \
    X(0, btnGo, PushButton, Pressed, (QRect(280, 250, 100, 30)), true, true, false, false)                             \
    X(3, btnLeftBottom, PushButton, None, (QRect(20, 250, 100, 30)), false, true, true, false)

// The single test window: its hooks log to gSteps, its two bound handlers count what reaches them,
// and btnGo's handler fails on purpose to show how failures are reported.
class Probe : public platform::Window {
    Q_OBJECT
public:
    // One accessor per table row, so txtWide() returns the same widget as
    // _ControlByName(u"txtWide").
    PROBE_CONTROLS(VESMIRA_CONTROL_ACCESSOR)

    static Probe* instance() { return platform::SingleInstance<Probe>::instance(); }
    // Unlike instance(), this never builds a window; after the window is closed it returns null.
    static Probe* existing() { return platform::SingleInstance<Probe>::existing(); }
    // Counts every call to btnGo_Pressed, including the one that throws.
    int presses = 0;
    // Points are in the label's own coordinates, as QTest::mousePress gives them.
    QList<QPoint> mouseDowns;

    // The count rises before the throw, so after the second click presses is 2 and the exception
    // text must reach the message sink installed in init.
    void btnGo_Pressed(platform::PushButton*) {
        ++presses;
        if (presses == 2)
            throw std::runtime_error("second press failed");
    }
    // The 64-bit coordinates are narrowed to int so they can be compared with the QPoint the test
    // pressed at.
    bool lblLink_MouseDown(platform::Label*, qint64 x, qint64 y) {
        mouseDowns.append(QPoint(int(x), int(y)));
        return false;
    }

protected:
    // The first hook: the settings keep the window hidden at 400x300 content, which
    // buildsInOrderBeforeTheAccessorReturns checks right after instance() returns.
    void Layout() override {
        gSteps << u"Layout"_s;
        setBackgroundColor(platform::ColorGroup::White());
        platform::SetProperties(this, Settings(400, 300, false));
    }
    // Logs the control count before creating any, so the expected "0" shows that no control exists
    // yet when this hook starts.
    void CreateControls() override {
        gSteps << u"CreateControls"_s << QString::number(controls().size());
// Each table entry becomes one MakeRow of its kind with its name, its Placed description and a
// binding of the named event handler; the trailing comma lets the expanded rows form one braced
// list.
#define PROBE_ROW(tab, name, Kind, Event, geometry, lockRight, lockBottom, lockLeft, lockTop)                          \
    platform::MakeRow<platform::Kind>(                                                                                 \
        QStringLiteral(#name), Placed(QStringLiteral(#name), tab, geometry, lockRight, lockBottom, lockLeft, lockTop), \
        VESMIRA_BINDING(Probe, name, Event)),
        // Rows are created in table order (lblLink, txtWide, btnGo, btnLeftBottom), while
        // tabOrderFollowsTabIndex expects focus order to follow the TabIndex values instead.
        createControls({PROBE_CONTROLS(PROBE_ROW)});
#undef PROBE_ROW
    }
    // Registers the handler whose presence the build-order test checks with hasMenuHandler.
    void AddMenuHandlers() override {
        gSteps << u"AddMenuHandlers"_s;
        _AddMenuHandler(u"HelpAbout"_s, [] { return true; });
    }
    // Logs the count again; "4" means every table row exists by the time the window opens.
    void Opening() override {
        gSteps << u"Opening"_s << QString::number(controls().size());
    }
};

} // namespace

class tst_Window : public QObject {
    Q_OBJECT
private slots:
    // Each message text given to the dialogs' sink is collected here, so a test can compare what
    // would have been shown.
    void init() {
        gSteps.clear();
        messages.clear();
        platform::Dialogs::SetMessageSink([this](const QString& text) { messages << text; });
    }
    void cleanup() { CloseAllWindows(); }

    // Every hook must have run, in this order, before instance() returns; CreateControls sees 0
    // controls and Opening sees all 4.
    void buildsInOrderBeforeTheAccessorReturns() {
        Probe* probe = Probe::instance();
        QCOMPARE(gSteps,
                 (QStringList{u"Layout"_s, u"CreateControls"_s, u"0"_s, u"AddMenuHandlers"_s, u"Opening"_s, u"4"_s}));
        QVERIFY(!probe->isVisible());
        QCOMPARE(probe->windowTitle(), u"Probe"_s);
        QCOMPARE(probe->contentArea()->size(), QSize(400, 300));
        QVERIFY(probe->hasMenuHandler(u"HelpAbout"_s));
    }

    // Hiding keeps the same instance and does not reopen it; closing ends it, so the next
    // instance() builds a second window and runs Opening again, a count of 2.
    void accessorFindsTheSameWindowUntilItIsClosed() {
        Probe* first = Probe::instance();
        first->Show();
        first->hide();
        QCOMPARE(Probe::instance(), first);
        QCOMPARE(gSteps.count(u"Opening"_s), 1);
        first->close();
        QVERIFY(first->isClosed());
        QCOMPARE(Probe::existing(), nullptr);
        QPointer<Probe> gone(first);
        Probe* second = Probe::instance();
        QVERIFY(second != first);
        QCOMPARE(gSteps.count(u"Opening"_s), 2);
        // The closed window is deleted later, so it is gone only once the posted DeferredDelete
        // events have been processed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        QCOMPARE(Probe::instance(), second);
    }

    // A missing name gives null from both lookups, but an existing control of the wrong kind makes
    // controlAs throw PlatformError naming the control.
    void controlsAreFoundByNameAndCastSafely() {
        Probe* probe = Probe::instance();
        QWidget* found = probe->_ControlByName(u"txtWide"_s);
        QVERIFY(qobject_cast<platform::TextArea*>(found));
        QCOMPARE(found->objectName(), u"txtWide"_s);
        QCOMPARE(found->parentWidget(), probe->contentArea());
        QCOMPARE(probe->controlAs<platform::TextArea>(u"txtWide"_s), found);
        QCOMPARE(probe->_ControlByName(u"nothing"_s), nullptr);
        QCOMPARE(probe->controlAs<platform::Label>(u"nothing"_s), nullptr);
        try {
            probe->controlAs<platform::Label>(u"txtWide"_s);
            QFAIL("a text area is no label");
        } catch (const platform::PlatformError& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(u"txtWide"_s));
        }
        QCOMPARE(probe->txtWide(), found);

        // A control that cannot take its name is the window's all the same, so it goes with the window.
        QPointer<platform::Label> refused(new platform::Label);
        // The duplicate name is refused and the first txtWide stays registered, yet the label is
        // still parented to the content area, so it is deleted with the window, as the null
        // QPointer at the end shows.
        QVERIFY_THROWS_EXCEPTION(platform::PlatformError, probe->_AddControl(u"txtWide"_s, refused));
        QCOMPARE(probe->_ControlByName(u"txtWide"_s), found);
        QCOMPARE(refused->parentWidget(), probe->contentArea());
        probe->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(refused.isNull());
    }

    // Each description starts from the window's current settings: what it does not name stays as it was.
    void laterSettingsKeepEarlierOnes() {
        // Stack window: the first description sets both minimums and both maximums and turns off
        // the maximize button.
        Probe probe;
        platform::SetProperties(&probe, ControlDescription()
                                            .add(u"MinimumWidth", 500)
                                            .add(u"MinimumHeight", 640)
                                            .add(u"MaximumWidth", 1000)
                                            .add(u"MaximumHeight", 800)
                                            .add(u"HasMaximizeButton", false));
        // Only MinimumWidth and MaximumHeight change; the expected 600x640 and 1000x900 show that
        // MinimumHeight and MaximumWidth were kept.
        platform::SetProperties(&probe, ControlDescription().add(u"MinimumWidth", 600).add(u"MaximumHeight", 900));
        QCOMPARE(probe.contentArea()->minimumSize(), QSize(600, 640));
        QCOMPARE(probe.contentArea()->maximumSize(), QSize(1000, 900));
        // Turning off the close button must not restore the maximize button turned off earlier,
        // and the minimize button and title stay on.
        platform::SetProperties(&probe, ControlDescription().add(u"HasCloseButton", false));
        QVERIFY(!(probe.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(probe.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(probe.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(probe.windowFlags() & Qt::WindowTitleHint);
    }

    // The shared menu bar goes from window to window; a window that no longer holds it leaves it alone.
    void menuBarStaysWithTheWindowThatHoldsIt() {
        // The bar lives on the stack, so neither window may delete it: deleting the first after
        // the second took the bar must leave it parented to the second and visible.
        QMenuBar bar;
        auto* first = new Probe;
        first->setMenuBar(&bar);
        Probe second;
        second.setMenuBar(&bar);
        second.show();
        delete first;
        QCOMPARE(bar.parentWidget(), &second);
        QVERIFY(bar.isVisible());
        QCOMPARE(second.menuBar(), &bar);
        // Giving up the bar leaves it without a parent.
        second.setMenuBar(nullptr);
        QCOMPARE(bar.parentWidget(), nullptr);
    }

    // Label text is black and the text area is black on white in both active and inactive states;
    // a ColorButton gets its colours through its style sheet, where 128, 255, 128 is written as
    // #80ff80.
    void colourRuleGivesFixedColours() {
        Probe* probe = Probe::instance();
        auto* label = probe->controlAs<platform::Label>(u"lblLink"_s);
        auto* area = probe->controlAs<platform::TextArea>(u"txtWide"_s);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(label->palette().color(group, QPalette::WindowText), QColor(0, 0, 0));
            QCOMPARE(area->palette().color(group, QPalette::Base), QColor(255, 255, 255));
            QCOMPARE(area->palette().color(group, QPalette::Text), QColor(0, 0, 0));
        }
        platform::ColorButton button;
        platform::SetBackgroundColor(&button, {128, 255, 128});
        platform::SetTextColor(&button, platform::ColorGroup::Black());
        QVERIFY(button.styleSheet().contains(u"#80ff80"_s));
        QVERIFY(button.styleSheet().contains(u"color: #000000"_s));
    }

    // Walks the focus ring once from the content area, keeping each control only once and skipping
    // any other widget in the chain.
    void tabOrderFollowsTabIndex() {
        Probe* probe = Probe::instance();
        const QList<QWidget*> controls = probe->controls();
        QList<QWidget*> chain;
        for (QWidget* w = probe->contentArea()->nextInFocusChain(); w != probe->contentArea();
             w = w->nextInFocusChain())
            if (controls.contains(w) && !chain.contains(w))
                chain.append(w);
        // The focus chain is a ring: read it from the first control in tab order.
        const qsizetype first = chain.indexOf(probe->controlAs<QWidget>(u"btnGo"_s));
        // Rotation example: a chain read as txtWide, btnLeftBottom, btnGo, lblLink with btnGo at 2
        // becomes btnGo, lblLink, txtWide, btnLeftBottom, the order of TabIndex 0 to 3.
        chain = chain.mid(first) + chain.first(first);
        QCOMPARE(chain, (QList<QWidget*>{probe->controlAs<QWidget>(u"btnGo"_s), probe->controlAs<QWidget>(u"lblLink"_s),
                                         probe->controlAs<QWidget>(u"txtWide"_s),
                                         probe->controlAs<QWidget>(u"btnLeftBottom"_s)}));
    }

    // Growing 400x300 to 600x450 adds 200 across and 150 down: txtWide, locked left and right,
    // widens 360 to 560; btnGo, locked right and bottom only, moves from 280,250 to 480,400;
    // btnLeftBottom keeps its left and drops to 400; lblLink stays put.
    void anchorsKeepDistancesToTheEdges() {
        Probe* probe = Probe::instance();
        probe->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe));
        probe->resize(600, 450);
        QTRY_COMPARE(probe->contentArea()->size(), QSize(600, 450));
        QCOMPARE(probe->controlAs<QWidget>(u"lblLink"_s)->geometry(), QRect(10, 10, 100, 20));
        QCOMPARE(probe->controlAs<QWidget>(u"txtWide"_s)->geometry(), QRect(20, 40, 560, 100));
        QCOMPARE(probe->controlAs<QWidget>(u"btnGo"_s)->geometry(), QRect(480, 400, 100, 30));
        QCOMPARE(probe->controlAs<QWidget>(u"btnLeftBottom"_s)->geometry(), QRect(20, 400, 100, 30));
        // Settings(400, 300) gives a 400x280 minimum, so btnGo keeps its 120 distance to the right
        // edge and its 50 distance to the bottom: 280,230.
        probe->resize(300, 100); // below the minimum: the content keeps its minimum size
        QTRY_COMPARE(probe->contentArea()->size(), QSize(400, 280));
        QCOMPARE(probe->controlAs<QWidget>(u"btnGo"_s)->geometry(), QRect(280, 230, 100, 30));
    }

    // The first click reaches the handler with no message; the second makes the handler throw, and
    // the exception text arrives as exactly one message.
    void pressedAndMouseDownReachTheirHandlersAndFailuresAreShown() {
        Probe* probe = Probe::instance();
        probe->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe));
        auto* go = probe->controlAs<platform::PushButton>(u"btnGo"_s);
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(probe->presses, 1);
        QVERIFY(messages.isEmpty());
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(probe->presses, 2);
        QCOMPARE(messages, QStringList{u"second press failed"_s});
        QTest::mousePress(probe->controlAs<QWidget>(u"lblLink"_s), Qt::LeftButton, {}, QPoint(5, 6));
        QCOMPARE(probe->mouseDowns, QList<QPoint>{QPoint(5, 6)});
    }

    // Each control kind reads its own property names from a description; every part is built on
    // the stack with no window.
    void settingsApplyToEachKind() {
        platform::ComboBox combo;
        // Adding suggestions selects nothing: text stays empty and the index stays -1.
        combo.addSuggestions({u"Male"_s, u"Female"_s});
        QCOMPARE(combo.currentText(), QString());
        QCOMPARE(combo.currentIndex(), -1);
        platform::SetProperties(&combo, ControlDescription()
                                            .add(u"Hint", u"pick")
                                            .add(u"AllowAutoComplete", false)
                                            .add(u"SelectedRowIndex", -1)
                                            .add(u"FontSize", 14)
                                            .add(u"Bold", true)
                                            .add(u"Enabled", false));
        // AllowAutoComplete false leaves the combo box with no completer, and FontSize is applied
        // in pixels.
        QCOMPARE(combo.lineEdit()->placeholderText(), u"pick"_s);
        QCOMPARE(combo.completer(), nullptr);
        QCOMPARE(combo.font().pixelSize(), 14);
        QVERIFY(combo.font().bold());
        QVERIFY(!combo.isEnabled());

        platform::CheckBox box;
        platform::SetProperties(&box, ControlDescription().add(u"Caption", u"Ring").add(u"VisualState", 1));
        QCOMPARE(box.text(), u"Ring"_s);
        QVERIFY(box.isChecked());

        // A new text field starts with the largest int as its length limit.
        platform::TextField field;
        QCOMPARE(field.maxLength(), std::numeric_limits<int>::max());
        platform::SetProperties(&field, ControlDescription()
                                            .add(u"Text", u"abc")
                                            .add(u"ReadOnly", true)
                                            .add(u"HasBorder", false)
                                            .add(u"MaximumCharactersAllowed", 0)
                                            .add(u"Password", false)
                                            .add(u"Index", platform::NoSetIndex)
                                            .add(u"FontUnit", 0));
        QCOMPARE(field.text(), u"abc"_s);
        QVERIFY(field.isReadOnly());
        QVERIFY(!field.hasFrame());

        // AllowTabs false makes Tab move the focus, and HasHorizontalScrollbar false turns the
        // horizontal bar off for good.
        platform::TextArea area;
        platform::SetProperties(&area, ControlDescription()
                                           .add(u"Text", u"one\ntwo")
                                           .add(u"AllowTabs", false)
                                           .add(u"HasHorizontalScrollbar", false)
                                           .add(u"HasVerticalScrollbar", true)
                                           .add(u"ReadOnly", true)
                                           .add(u"LineSpacing", 1.0));
        QCOMPARE(area.toPlainText(), u"one\ntwo"_s);
        QVERIFY(area.tabChangesFocus());
        QVERIFY(area.isReadOnly());
        QCOMPARE(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // Selectable and TabStop both false leave the label with no focus at all, and Visible
        // false hides it.
        platform::Label label;
        platform::SetProperties(&label, ControlDescription()
                                            .add(u"Text", u"www")
                                            .add(u"Underline", true)
                                            .add(u"Multiline", true)
                                            .add(u"Selectable", false)
                                            .add(u"TabStop", false)
                                            .add(u"Visible", false)
                                            .add(u"Tooltip", u"tip"));
        QCOMPARE(label.text(), u"www"_s);
        QVERIFY(label.font().underline());
        QVERIFY(label.wordWrap());
        QCOMPARE(label.focusPolicy(), Qt::NoFocus);
        QVERIFY(label.isHidden());
        QCOMPARE(label.toolTip(), u"tip"_s);

        platform::PushButton button;
        platform::SetProperties(
            &button, ControlDescription().add(u"Caption", u"OK").add(u"Default", true).add(u"Cancel", false));
        QCOMPARE(button.text(), u"OK"_s);
        // Default is kept as a widget property under PropertyKey::DefaultButton, read back here.
        QVERIFY(button.property(platform::PropertyKey::DefaultButton).toBool());

        platform::ImageViewer viewer;
        QPixmap picture(10, 5);
        picture.fill(Qt::red);
        viewer.setImage(picture);
        platform::SetProperties(&viewer,
                                ControlDescription().add(u"Width", 190).add(u"Height", 105).add(u"AllowTabStop", true));
        // The viewer takes the described size while its image keeps its own 10x5.
        QCOMPARE(viewer.size(), QSize(190, 105));
        QCOMPARE(viewer.image().size(), QSize(10, 5));
    }

    // With resizeable false, minimum and maximum both equal the opening size, overriding the 378
    // minimum height Settings would otherwise give.
    void fixedSizeWindowsCannotBeResized() {
        Probe probe;
        platform::SetProperties(&probe, Settings(234, 398, false, false));
        QCOMPARE(probe.contentArea()->minimumSize(), QSize(234, 398));
        QCOMPARE(probe.contentArea()->maximumSize(), QSize(234, 398));
        QVERIFY(!(probe.windowFlags() & Qt::WindowMaximizeButtonHint));
        // A fixed size takes away maximizing but not closing.
        QVERIFY(probe.windowFlags() & Qt::WindowCloseButtonHint);
    }

    // Showing brings a minimised window back as it was before, maximised included, and in front.
    void showRestoresAMinimisedWindow_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    // Minimises from a normal or a maximised state, then Show must bring back that same state and
    // make the window active.
    void showRestoresAMinimisedWindow() {
        QFETCH(bool, maximised);
        Probe* probe = Probe::instance();
        probe->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe));
        if (maximised) {
            probe->showMaximized();
            QTRY_VERIFY(probe->isMaximized());
        }
        probe->showMinimized();
        QTRY_VERIFY(probe->isMinimized());

        probe->Show();
        QTRY_VERIFY(!probe->isMinimized());
        QVERIFY(probe->isVisible());
        QCOMPARE(probe->isMaximized(), maximised);
        QTRY_COMPARE(QApplication::activeWindow(), probe);
    }

    // Return presses the first default button that can be pressed, Escape the first such cancel button; a hidden
    // or disabled one is passed over.
    void keysPassOverHiddenAndDisabledButtons_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("secondFlagged");
        QTest::addColumn<bool>("firstHidden");
        QTest::addColumn<bool>("firstDisabled");
        QTest::addColumn<int>("pressed"); // 0 none, 1 the first button, 2 the second
        const QString defaultFlag = u"Default"_s, cancelFlag = u"Cancel"_s;
        const int enter = Qt::Key_Return, escape = Qt::Key_Escape;
        QTest::newRow("both usable: Return presses the first") << defaultFlag << enter << true << false << false << 1;
        QTest::newRow("first hidden: Return presses the second") << defaultFlag << enter << true << true << false << 2;
        QTest::newRow("first disabled: Return presses the second")
            << defaultFlag << enter << true << false << true << 2;
        QTest::newRow("the only one hidden: Return presses none")
            << defaultFlag << enter << false << true << false << 0;
        QTest::newRow("the only one disabled: Return presses none")
            << defaultFlag << enter << false << false << true << 0;
        QTest::newRow("first hidden: Escape presses the second cancel button")
            << cancelFlag << escape << true << true << false << 2;
    }
    // btnGo always carries the flag; whether btnLeftBottom does, and whether btnGo is hidden or
    // disabled, comes from the row.
    void keysPassOverHiddenAndDisabledButtons() {
        QFETCH(QString, flag);
        QFETCH(int, key);
        QFETCH(bool, secondFlagged);
        QFETCH(bool, firstHidden);
        QFETCH(bool, firstDisabled);
        QFETCH(int, pressed);
        Probe* probe = Probe::instance();
        probe->Show();
        QVERIFY(QTest::qWaitForWindowExposed(probe));
        // btnGo comes first among the controls, btnLeftBottom second.
        auto* first = probe->controlAs<platform::PushButton>(u"btnGo"_s);
        auto* second = probe->controlAs<platform::PushButton>(u"btnLeftBottom"_s);
        platform::SetProperties(first, ControlDescription().add(flag, true));
        platform::SetProperties(second, ControlDescription().add(flag, secondFlagged));
        first->setVisible(!firstHidden);
        first->setEnabled(!firstDisabled);

        // The key goes to the window, not to a button, so the window must pick the button.
        QTest::keyClick(probe, Qt::Key(key));
        // A pressed button is drawn down at once and released a moment later.
        QCOMPARE(first->isDown(), pressed == 1);
        QCOMPARE(second->isDown(), pressed == 2);
        // Only btnGo has a bound handler, so only its press can be counted.
        if (pressed == 1)
            QTRY_COMPARE(probe->presses, 1);
        // Both buttons must be up again once the press has been released.
        QTRY_VERIFY(!first->isDown() && !second->isDown());
    }

    // Where the primary screen's available area cannot hold a window at its opening size, the window opens at the
    // largest size within its limits that fits, centred; its minimum size is the least it takes.
    void opensAtTheLargestSizeThatFitsTheScreen_data() {
        // Sizes relative to the available area: opening size and minimum size of the content.
        QTest::addColumn<QSize>("openingOver");
        // Rows are offsets from the available size, so each case holds on any screen: fits takes
        // 300 off the width and 200 off the height.
        QTest::addColumn<QSize>("minimumOver");
        QTest::addColumn<bool>("withMenuBar");
        QTest::addColumn<int>("takesWidth");
        QTest::addColumn<int>("takesHeight");
        const QSize fits(-300, -200), smallMinimum(-400, -300);
        QTest::newRow("fits: opening size") << fits << smallMinimum << false << +OpeningSize << +OpeningSize;
        QTest::newRow("fits with its menu bar") << fits << smallMinimum << true << +OpeningSize << +OpeningSize;
        QTest::newRow("too high") << QSize(-300, 200) << smallMinimum << false << +OpeningSize << +AllTheRoom;
        QTest::newRow("too wide") << QSize(300, -200) << smallMinimum << false << +AllTheRoom << +OpeningSize;
        QTest::newRow("too large, menu bar included")
            << QSize(300, 200) << smallMinimum << true << +AllTheRoom << +AllTheRoom;
        // The content is only 5 short of the available height, which the frame and the menu bar
        // together exceed, so the height takes all the room.
        QTest::newRow("content fits, not with its menu bar")
            << QSize(-300, -5) << smallMinimum << true << +OpeningSize << +AllTheRoom;
        QTest::newRow("minimum too high")
            << QSize(-300, 200) << QSize(-400, 100) << false << +OpeningSize << +MinimumSize;
        // A minimum above the available area wins over fitting in both directions.
        QTest::newRow("minimum too wide and high")
            << QSize(300, 200) << QSize(100, 100) << false << +MinimumSize << +MinimumSize;
    }
    void opensAtTheLargestSizeThatFitsTheScreen() {
        QFETCH(QSize, openingOver);
        QFETCH(QSize, minimumOver);
        QFETCH(bool, withMenuBar);
        QFETCH(int, takesWidth);
        QFETCH(int, takesHeight);
        // The primary screen's area without reserved parts such as task bars.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize opening = available.size() + openingOver, minimum = available.size() + minimumOver;
        platform::WindowSettings settings;
        settings.width = opening.width();
        settings.height = opening.height();
        settings.minimumWidth = minimum.width();
        settings.minimumHeight = minimum.height();
        settings.title = u"Large"_s;

        QMenuBar bar;
        bar.addMenu(u"&File"_s);
        // A stack window built directly, not through instance(), so its settings come only from
        // this test.
        Probe probe;
        if (withMenuBar)
            probe.setMenuBar(&bar);
        // The menu bar is set before the settings and before showing, so the opening size can
        // count its height.
        platform::SetProperties(&probe, platform::WindowSettingsDescription(settings));
        probe.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));

        // Once the frame is known the window is placed by it.
        const QMargins decoration = probe.windowHandle()->frameMargins();
        // The bar's height only counts when the window holds it.
        const int barHeight = withMenuBar ? bar.height() : 0;
        // Worked example: an available area of 1920x1040 with frame margins of 1, 30, 1, 1 and a
        // 25-high bar leaves 1918x984 for the content.
        const QSize room = available.size().shrunkBy(decoration) - QSize(0, barHeight);
        // Turns a Takes value from the row into the expected content length in one direction.
        const auto expected = [](int takes, int opening, int room, int minimum) {
            return takes == OpeningSize ? opening : takes == AllTheRoom ? room : minimum;
        };
        const QSize content(expected(takesWidth, opening.width(), room.width(), minimum.width()),
                            expected(takesHeight, opening.height(), room.height(), minimum.height()));
        QTRY_COMPARE(probe.contentArea()->size(), content);
        // The size the window was described with is kept even when the content opens smaller or
        // larger.
        QCOMPARE(probe.contentArea()->designSize(), opening);
        // The frame is the content plus the decoration plus the bar.
        QCOMPARE(probe.frameGeometry().size(), content.grownBy(decoration) + QSize(0, barHeight));
        // Containment and centring are checked only when neither direction is held at a minimum
        // above the area.
        if (takesWidth != MinimumSize && takesHeight != MinimumSize) {
            QVERIFY2(available.contains(probe.frameGeometry()),
                     qPrintable(
                         u"%1 outside %2"_s.arg(QDebug::toString(probe.frameGeometry()), QDebug::toString(available))));
            const QPoint offset = probe.frameGeometry().center() - available.center();
            // Allows two pixels of rounding between the frame's centre and the area's centre.
            QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QDebug::toString(offset)));
        }
        // A frame larger than the area keeps its title bar on screen.
        if (takesWidth == MinimumSize)
            QCOMPARE(probe.frameGeometry().left(), available.left());
        if (takesHeight == MinimumSize)
            QCOMPARE(probe.frameGeometry().top(), available.top());
    }

private:
    // Filled by the sink installed in init and cleared before each test.
    QStringList messages;
};

// Provides the main function that runs every slot of tst_Window in order.
QTEST_MAIN(tst_Window)
#include "tst_window.moc"
