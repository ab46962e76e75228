/*
 * Tests the program's start-up in two ways. In-process, main records what existed before and after
 * _InitFileTypes, then builds the App with _NewAppInstance and passes both to TestStartup. Its
 * slots then run in declaration order against that one application object. Relaunched with
 * WholeRunArgument, the same executable instead runs the real Startup in a child process. There,
 * ScriptTheWholeRun, hooked into application construction, waits for the shown main window, prints
 * "fact name=0/1" lines and closes the window. initTestCase starts that child once and collects
 * the facts, and each wholeRun row checks one of them.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "presets/FileTypes.h"
#include "startup/Startup.h"
#include "windows/info/winAbout.h"
#include "windows/info/winLicense.h"
#include "windows/main/winMain.h"
#include "windows/output/winPrompt.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QToolTip>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

using vesmira::FileTypeGroup1;

namespace {

// What main() saw around the first start-up steps, before the application object existed.
struct EarlySteps {
    // Every default is the failing value for fileTypesDeclaredBeforeTheApplicationObject, so a
    // field main never fills in makes that test fail rather than pass by accident.
    bool typesBeforeInit = true;
    bool typesAfterInit = false;
    bool appAtInit = true;
    bool menuBarAtInit = true;
};

// The child process of wholeRun() runs the real Startup; its facts come back on standard output.
const char WholeRunArgument[] = "--whole-run";

// initTestCase parses these lines by splitting at '=' and taking the first two parts, so a name
// must contain neither '=' nor a line break; for example, ("version", true) prints "fact
// version=1".
void Fact(const char* name, bool value) {
    std::printf("fact %s=%d\n", name, value ? 1 : 0);
}

// The windows and the menu bar still alive in the child's run.
int& Alive() {
    // The function-local static starts at zero, rises by one for each Watch call and falls by one
    // as each watched object is destroyed.
    static int alive = 0;
    return alive;
}

// A null object is skipped uncounted, so an About window that failed to open does not stop the
// count returning to zero; four watched objects give 4, and all four deleted gives 0 for the
// windows-gone fact.
void Watch(QObject* object) {
    if (!object)
        return;
    ++Alive();
    QObject::connect(object, &QObject::destroyed, object, [] { --Alive(); });
}

// Whether the windows keep dark text on light backgrounds, every kind of control, a combo box's list and the menus
// included; a control that does not is named on standard error.
bool LightEverywhere(winMain* main) {
    // The list takes the controls of every kind the main and output windows use, including the
    // combo box's line edit and drop-down list, the menu bar and one menu.
    winPrompt* output = winPrompt::instance();
    QList<QWidget*> widgets;
    widgets << main << main->lblSectionStyle() << main->lblStyle() << main->cmbStyle() << main->cmbStyle()->lineEdit()
            << main->cmbStyle()->view() << main->chkRing() << main->txtAccessoriesCustom() << main->btnGenerate()
            << main->menuBar() << MainMenuBar::instance()->item(QStringLiteral("EditMenu"))->menu() << output
            << output->lblPromptOutput() << output->txtPromptOutput() << output->btnExit();
    // The loop does not stop at the first failure, so every widget that is not light is written to
    // standard error before false is returned.
    bool light = true;
    for (QWidget* widget : widgets) {
        const QPalette colors = widget->palette();
        // Lightness runs from 0 to 255: backgrounds must be above 200 and texts below 60, so white
        // (255) behind black text (0) passes, while a dark grey window of about 50 fails.
        const bool readable =
            colors.color(widget->backgroundRole()).lightness() > 200 &&
            colors.color(widget->foregroundRole()).lightness() < 60 && colors.color(QPalette::Base).lightness() > 200 &&
            colors.color(QPalette::Text).lightness() < 60 && colors.color(QPalette::ButtonText).lightness() < 60;
        // Disabled texts are greyed, on the same light backgrounds.
        const auto disabled = [&colors](QPalette::ColorRole role) {
            return colors.color(QPalette::Disabled, role).lightness();
        };
        // Disabled texts only need to stay below 200, a looser bound than the 60 for enabled
        // texts, so mid-grey disabled text still passes while its backgrounds must stay above 200.
        const bool readableDisabled = disabled(widget->backgroundRole()) > 200 && disabled(QPalette::Base) > 200 &&
                                      disabled(widget->foregroundRole()) < 200 && disabled(QPalette::Text) < 200 &&
                                      disabled(QPalette::ButtonText) < 200;
        if (!readable || !readableDisabled) {
            // When the enabled colours pass and only the disabled ones fail, the message reads
            // "not light when disabled", naming the class and object name of the widget.
            std::fprintf(stderr, "not light%s: %s %s\n", readable ? " when disabled" : "",
                         widget->metaObject()->className(), qPrintable(widget->objectName()));
            light = false;
        }
    }
    // Tooltips take their colours from QToolTip's own palette rather than from any widget, so all
    // three colour groups are checked there; the break reports the tooltips once however many
    // groups fail.
    const QPalette tips = QToolTip::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        if (tips.color(group, QPalette::ToolTipBase).lightness() <= 200 ||
            tips.color(group, QPalette::ToolTipText).lightness() >= 60) {
            std::fprintf(stderr, "not light: the tooltips\n");
            light = false;
            break;
        }
    // What is painted, not only what the palettes say: the window's background beside the first heading.
    const QImage picture = main->grab().toImage();
    // The point is four pixels left of the heading and four below its top, mapped into the main
    // window, so it samples painted window background rather than the label's text.
    const QPoint besideHeading = main->lblSectionStyle()->mapTo(main, QPoint(-4, 4));
    if (picture.pixelColor(besideHeading).lightness() <= 200) {
        std::fprintf(stderr, "not light: the main window's background\n");
        light = false;
    }
    return light;
}

// The window-before-event-loop fact recorded here must be 0: wholeRun rejects a main window that
// already exists while the application object is still being built.
void ScriptTheWholeRun() {
    // Runs inside App's constructor: the file types must exist already, the version data not yet.
    Fact("types-before-app", FileTypeGroup1::Settings() != nullptr);
    Fact("window-before-event-loop", winMain::existing() != nullptr);
    // Parented to qApp, the timer is deleted with the application; it checks every 20 ms and stops
    // once the main window is shown, so the facts below are printed only once.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
        winMain* main = winMain::existing();
        if (!main || !main->isVisible())
            return;
        poll->stop();
        App* app = App::instance();
        // The version fact expects the same values versionData checks in-process, here reached
        // through the real Startup.
        Fact("version", app && app->MajorVersion() == 1 && app->MinorVersion() == 0 && app->BugVersion() == 0 &&
                            app->NonReleaseVersion() == 0 && app->StageCode() == 3 &&
                            app->ShortVersion() == u"1.0.0.0" && app->LongVersion() == u"Dorvane Software" &&
                            app->PackageInfo().isEmpty());
        Fact("one-menu-bar",
             app && app->MenuBar() && app->MenuBar() == main->menuBar() && app->MenuBar() == MainMenuBar::existing());
        Fact("output-hidden", winPrompt::existing() && !winPrompt::existing()->isVisible());
        Fact("no-about-or-licence", !winAbout::existing() && !winLicense::existing());
        // The parent launched the child with -reverse, a style sheet and -qwindowtitle; this fact
        // holds only if the layout stays left to right, the style sheet stays empty, the title
        // stays the program's own and one argument remains.
        Fact("arguments-ignored", QCoreApplication::arguments().size() == 1 &&
                                      QGuiApplication::layoutDirection() == Qt::LeftToRight &&
                                      qApp->styleSheet().isEmpty() && main->windowTitle() == u"Vesmira");
        // The child runs under a dark desktop theme: Fusion's own palette follows it.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        // A dark Fusion palette proves the child really runs under the dark test theme; without
        // it, the light checks that follow could pass without testing anything.
        Fact("dark-theme", fusion && fusion->standardPalette().color(QPalette::Window).lightness() < 100);
        Fact("light-under-dark-theme", LightEverywhere(main));
        // The desktop changes its theme while the program runs.
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
        Fact("light-after-theme-change", LightEverywhere(main));
        MainMenuBar::instance()->item(QStringLiteral("HelpAbout"))->trigger();
        Fact("about-open", winAbout::existing() && winAbout::existing()->isVisible());
        // Watching starts only after the About window has opened, so it is counted with the main
        // window, the output window and the menu bar; if About failed to open, its null entry is
        // skipped.
        for (QObject* object : std::initializer_list<QObject*>{main, winPrompt::existing(), winAbout::existing(),
                                                               MainMenuBar::existing()})
            Watch(object);
        // Facts are flushed before the close so that those already printed reach the parent even
        // if the child later ends abnormally.
        std::fflush(stdout);
        // Closing the main window is what ends Startup's event loop here; control then returns to
        // WholeRun, which prints windows-gone.
        main->close();
    });
    poll->start(20);
    // Should closing the main window not end the program, end it with a status the parent rejects.
    QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(9); });
}

// The pre-routine must be registered before Startup builds the application object; Startup's
// return value becomes the child's exit code, which initTestCase stores in childStatus_.
int WholeRun(int argc, char** argv) {
    qAddPreRoutine(&ScriptTheWholeRun);
    const int status = Startup(argc, argv);
    // Deleted before the application object, not left to the end of the process.
    Fact("windows-gone", Alive() == 0);
    return status;
}

// Runs `step` with standard error going to a file; gives what was written.
QByteArray CaptureStandardError(const std::function<void()>& step) {
    // If no temporary file can be opened, step is never run and a marker text is returned, so a
    // caller that checks a status set inside step still sees its initial value.
    QTemporaryFile file;
    if (!file.open())
        return "(no temporary file)";
    // Flushing before redirecting keeps earlier buffered error output out of the file; the flush
    // after step pushes everything step wrote into the file before the original descriptor is
    // restored.
    std::fflush(stderr);
    // A duplicate of the original standard error descriptor is kept so that dup2 can put it back
    // after step.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file.handle(), STDERR_FILENO);
    step();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // step wrote through the redirected descriptor, so reading starts again from the beginning to
    // return all of it.
    file.seek(0);
    return file.readAll();
}

} // namespace

// Holds what main prepared: the early-step record, the one App, and main's argc and argv so
// Startup can be called again. initTestCase fills the child's exit status, facts and error output.
class TestStartup : public QObject {
    Q_OBJECT
public:
    TestStartup(EarlySteps early, App* app, int& argc, char** argv)
        : early_(early), app_(app), argc_(argc), argv_(argv) {}

private slots:
    // QTest runs these slots in declaration order, and later ones rely on earlier ones: no window
    // may exist before the default view is made, and the default view must exist before it is
    // closed.
    void initTestCase();

    void fileTypesDeclaredBeforeTheApplicationObject();
    void versionData();
    void applicationAccessorGivesTheOneApplication();
    void lightAppearanceAndQuitting();
    void menuBarBuiltOnceBeforeAnyWindow();
    void noWindowBeforeTheDefaultView();
    void secondStartupFailsBeforeTheEventLoop();
    void defaultViewOpensTheMainWindowAndAHiddenOutputWindow();
    void closingTheMainWindowEndsTheEventLoopWithZero();
    void wholeRun_data();
    void wholeRun();

private:
    EarlySteps early_;
    App* app_;
    // Refers to main's own argc, which is handed to Startup again in
    // secondStartupFailsBeforeTheEventLoop.
    int& argc_;
    char** argv_;
    // Stays -1 unless the child finished and its exit code was stored, so every wholeRun row fails
    // if initTestCase stopped early.
    int childStatus_ = -1;
    // Maps each fact name to the text after '=', normally "0" or "1"; a fact the child never
    // printed reads as an empty string and fails.
    QMap<QString, QString> childFacts_;
    QByteArray childErrors_;
};

void TestStartup::initTestCase() {
    // The whole start-up runs in a child process of this test, since one process has one application object.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child show and grab windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A dark desktop: a platform theme that gives dark colours to the application and to each widget class.
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("vesmira-test-dark"));
    // Qt looks for plugins under QT_PLUGIN_PATH, so the theme named above is searched for in the
    // directory given by VESMIRA_TEST_PLUGINS.
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VESMIRA_TEST_PLUGINS));
    child.setProcessEnvironment(environment);
    // Qt's own launch options must change nothing.
    QTemporaryFile styleSheet;
    QVERIFY(styleSheet.open());
    // If the -stylesheet option took effect, the child's styleSheet() would no longer be empty and
    // labels would turn red; the flush puts the rule on disk before the child reads the file.
    styleSheet.write("QLabel { color: red; }");
    styleSheet.flush();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(WholeRunArgument), QStringLiteral("-reverse"), QStringLiteral("-stylesheet"),
                 styleSheet.fileName(), QStringLiteral("-qwindowtitle"), QStringLiteral("Other")});
    // The parent waits up to 60 s, longer than the child's own 30 s guard, so a child stuck in its
    // event loop ends with status 9 instead of timing out here.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    childStatus_ = child.exitCode();
    childErrors_ = child.readAllStandardError();
    // Only lines starting with "fact " are parsed and any other output is ignored; "fact
    // version=1" becomes the key "version" with the value "1".
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("fact ")) {
            const QList<QByteArray> parts = line.mid(5).split('=');
            childFacts_.insert(QString::fromLatin1(parts.value(0)), QString::fromLatin1(parts.value(1)));
        }
}

// These values were captured in main before the test object existed: no Settings type before
// _InitFileTypes, both types after it, and neither an application object nor a menu bar at that
// point.
void TestStartup::fileTypesDeclaredBeforeTheApplicationObject() {
    QVERIFY(!early_.typesBeforeInit);
    QVERIFY(early_.typesAfterInit);
    QVERIFY(!early_.appAtInit);
    QVERIFY(!early_.menuBarAtInit);
    // Exactly two file types must be declared, Settings first and Text second.
    const QList<const vesmira::FileType*> types = FileTypeGroup1::AllFileTypesForTesting();
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.at(0), FileTypeGroup1::Settings());
    QCOMPARE(types.at(1), FileTypeGroup1::Text());
}

void TestStartup::versionData() {
    QCOMPARE(app_->MajorVersion(), qint64(1));
    QCOMPARE(app_->MinorVersion(), qint64(0));
    QCOMPARE(app_->BugVersion(), qint64(0));
    QCOMPARE(app_->NonReleaseVersion(), qint64(0));
    QCOMPARE(app_->StageCode(), qint64(3));
    QCOMPARE(app_->ShortVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(app_->LongVersion(), QStringLiteral("Dorvane Software"));
    QCOMPARE(app_->PackageInfo(), QString());
}

// Asking twice must give the same object each time, and it must also be Qt's single
// QCoreApplication instance.
void TestStartup::applicationAccessorGivesTheOneApplication() {
    QCOMPARE(App::instance(), app_);
    QCOMPARE(App::instance(), app_);
    QCOMPARE(QCoreApplication::instance(), static_cast<QCoreApplication*>(app_));
}

void TestStartup::lightAppearanceAndQuitting() {
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vesmira"));
    // Closing the last window alone must not quit; closingTheMainWindowEndsTheEventLoopWithZero
    // checks that the event loop still ends with 0 when the main window closes.
    QVERIFY(!QApplication::quitOnLastWindowClosed());
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    const QPalette palette = QApplication::palette();
    QVERIFY(palette.color(QPalette::Window).lightness() > 200);
    QVERIFY(palette.color(QPalette::Base).lightness() > 200);
    QVERIFY(palette.color(QPalette::WindowText).lightness() < 60);
    QVERIFY(palette.color(QPalette::Text).lightness() < 60);
}

// The menu bar must already exist from App, with App, MainMenuBar::existing() and
// MainMenuBar::instance() all giving the same object, and each named item must be found by its
// key.
void TestStartup::menuBarBuiltOnceBeforeAnyWindow() {
    QMenuBar* bar = app_->MenuBar();
    QVERIFY(bar);
    QCOMPARE(bar, static_cast<QMenuBar*>(MainMenuBar::existing()));
    QCOMPARE(static_cast<QMenuBar*>(MainMenuBar::instance()), bar);
    for (const char* name : {"FileMenu", "EditMenu", "HelpMenu", "HelpAbout", "HelpLicenseAgreement"})
        QVERIFY2(MainMenuBar::existing()->item(QString::fromLatin1(name)), name);
}

// Besides the four known windows, no top-level widget of class platform::Window may exist before
// _MakeDefaultView runs.
void TestStartup::noWindowBeforeTheDefaultView() {
    QCOMPARE(winMain::existing(), nullptr);
    QCOMPARE(winPrompt::existing(), nullptr);
    QCOMPARE(winAbout::existing(), nullptr);
    QCOMPARE(winLicense::existing(), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<platform::Window*>(top), top->metaObject()->className());
}

// A second Startup while an App exists must return 1 with its message on standard error, leaving
// the existing App and its menu bar in place.
void TestStartup::secondStartupFailsBeforeTheEventLoop() {
    int status = -1;
    const QByteArray errors = CaptureStandardError([&] { status = Startup(argc_, argv_); });
    QCOMPARE(status, 1);
    QVERIFY2(errors.contains("Vesmira could not start: An application object exists already"), errors.constData());
    QCOMPARE(App::instance(), app_);
    QCOMPARE(app_->MenuBar(), static_cast<QMenuBar*>(MainMenuBar::existing()));
    // Nothing was left behind to open a window later.
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(winMain::existing(), nullptr);
}

// The default view is made directly here, not through Startup: the main window must be shown and
// exposed with the application's menu bar, and the output window must exist but stay hidden.
void TestStartup::defaultViewOpensTheMainWindowAndAHiddenOutputWindow() {
    _MakeDefaultView();
    winMain* main = winMain::existing();
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QCOMPARE(main->menuBar(), app_->MenuBar());
    winPrompt* output = winPrompt::existing();
    QVERIFY(output);
    QVERIFY(!output->isVisible());
    QCOMPARE(winAbout::existing(), nullptr);
    QCOMPARE(winLicense::existing(), nullptr);
}

void TestStartup::closingTheMainWindowEndsTheEventLoopWithZero() {
    QVERIFY(winMain::existing());
    bool aboutOpenAtClose = false;
    // With a delay of zero, the lambda runs only once App::exec below has started its event loop;
    // it opens About and the licence window first, so the loop must end even with those still
    // open.
    QTimer::singleShot(0, app_, [&] {
        MainMenuBar::instance()->item(QStringLiteral("HelpAbout"))->trigger();
        MainMenuBar::instance()->item(QStringLiteral("HelpLicenseAgreement"))->trigger();
        aboutOpenAtClose = winAbout::existing() && winAbout::existing()->isVisible() && winLicense::existing();
        winMain::existing()->close();
    });
    // If closing the main window does not end the loop, the safety timer ends it after 20 s with
    // status 42, so the test fails on that status instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    connect(&safety, &QTimer::timeout, app_, [] { QCoreApplication::exit(42); });
    safety.start(20000);

    const int status = App::exec();
    QCOMPARE(status, 0);
    QVERIFY(aboutOpenAtClose);
    // After the close, no main window remains for winMain::existing() to return.
    QCOMPARE(winMain::existing(), nullptr);
}

// Each row names one fact the child prints; windows-gone is printed by WholeRun after Startup
// returns.
void TestStartup::wholeRun_data() {
    QTest::addColumn<QString>("fact");
    QTest::newRow("file types declared before the application object") << QStringLiteral("types-before-app");
    QTest::newRow("version data set") << QStringLiteral("version");
    QTest::newRow("one menu bar for application and main window") << QStringLiteral("one-menu-bar");
    QTest::newRow("output window made hidden") << QStringLiteral("output-hidden");
    QTest::newRow("no About or licence window at start") << QStringLiteral("no-about-or-licence");
    QTest::newRow("launch arguments change nothing") << QStringLiteral("arguments-ignored");
    QTest::newRow("the test's desktop theme is dark") << QStringLiteral("dark-theme");
    QTest::newRow("windows stay light under a dark desktop theme") << QStringLiteral("light-under-dark-theme");
    QTest::newRow("windows and tooltips stay light when the theme changes")
        << QStringLiteral("light-after-theme-change");
    QTest::newRow("Help > About opens the About window") << QStringLiteral("about-open");
    QTest::newRow("every window deleted at the end") << QStringLiteral("windows-gone");
}

void TestStartup::wholeRun() {
    QFETCH(QString, fact);
    // Every row also requires exit status 0, and the child's standard error becomes the failure
    // message, so a crash or the status-9 timeout shows on each fact.
    QVERIFY2(childStatus_ == 0, childErrors_.constData());
    QVERIFY2(childFacts_.value(fact) == u"1", childErrors_.constData());
    // The main window is made only once the event loop runs.
    QCOMPARE(childFacts_.value(QStringLiteral("window-before-event-loop")), QStringLiteral("0"));
    QVERIFY2(!childErrors_.contains("could not start"), childErrors_.constData());
}

int main(int argc, char** argv) {
    // In the child, argv[1] is WholeRunArgument: the real start-up runs and its status is returned
    // without running any test slots.
    if (argc > 1 && qstrcmp(argv[1], WholeRunArgument) == 0)
        return WholeRun(argc, argv);

    EarlySteps early;
    // Before _InitFileTypes no Settings type may exist; after it both Settings and Text must.
    early.typesBeforeInit = FileTypeGroup1::Settings() != nullptr;
    _InitFileTypes();
    early.typesAfterInit = FileTypeGroup1::Settings() != nullptr && FileTypeGroup1::Text() != nullptr;
    // Both are sampled after the file types are made and before _NewAppInstance, so they must
    // still be null.
    early.appAtInit = QCoreApplication::instance() != nullptr;
    early.menuBarAtInit = MainMenuBar::existing() != nullptr;

    std::unique_ptr<App> app = _NewAppInstance(argc, argv);
    // A fixed 96 DPI makes fonts convert to the same pixel sizes on every machine, for checks that
    // compare sizes or grab windows.
    app->setAttribute(Qt::AA_Use96Dpi, true);
    // The test object holds a raw pointer to the App; the unique_ptr declared above outlives
    // qExec.
    TestStartup test(early, app.get(), argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
