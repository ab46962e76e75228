/*
 * Tests the About window, reached through the Help menu's "HelpAbout" item. The checks cover that
 * it opens once and is then reused, its texts and version formatting, each control's geometry,
 * font, colours and focus, and its key handling. They also cover the single licence window behind
 * the License Agreement button, the addresses sent to the browser and how the donation picture is
 * fitted to its viewer. BrowserRecorder stands in for the browser through QDesktopServices URL
 * handlers, and a message sink collects dialog texts. After each test function, cleanup closes
 * every About and licence window, runs pending deletions and resets the picture source. main
 * doubles the scale factor before building the App.
 */
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "platform/Codes.h"
#include "platform/Dialogs.h"
#include "startup/Startup.h"
#include "windows/info/DonatePicture.h"
#include "windows/info/Links.h"
#include "windows/info/winAbout.h"
#include "windows/info/winLicense.h"
#include "windows/main/winMain.h"

#include <QDesktopServices>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// Catches the addresses that would go to the browser.
class BrowserRecorder : public QObject {
    Q_OBJECT
public:
    // Every address handed to the http or https handler, in the order received; cleanup clears it
    // after each test.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "open", so its name and its const QUrl&
    // parameter must stay as they are.
    void open(const QUrl& url) { opened.append(url); }
};

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    // Requires a valid temporary directory, routes dialog messages into messages_ and http/https
    // addresses to browser_, and makes sure the main window exists.
    void initTestCase();
    // Runs after every test function, and after every data row, so each starts with no About or
    // licence window open.
    void cleanup();
    void cleanupTestCase();

    void noAboutWindowBeforeTheFirstRequest();
    void helpAboutTwiceGivesOneShownWindow();
    void builtHiddenWithItsTextsBeforeItIsShown();
    void okHidesAndHelpAboutShowsTheSameWindowAsItWas();
    void openingTexts();
    void versionText_data();
    void versionText();
    void windowSettings();
    void controls_data();
    void controls();
    void tabOrder();
    void returnPressesOk_data();
    void returnPressesOk();
    void spacePressesTheFocusedButton_data();
    void spacePressesTheFocusedButton();
    void focusIsVisible_data();
    void focusIsVisible();
    void licenseButtonReusesOneLicenseWindow();
    void okLeavesAnOpenLicenseWindowOpen();
    void licenseButtonBringsTheLicenseWindowToTheFront_data();
    void licenseButtonBringsTheLicenseWindowToTheFront();
    void pressesHandAddressesToTheBrowser_data();
    void pressesHandAddressesToTheBrowser();
    void addressesMatchTheLinkLabel();
    void resourcePictureFittedToTheViewer();
    void pictureStretchedToTheViewer_data();
    void pictureStretchedToTheViewer();
    void missingPictureLeavesTheViewerEmpty();
    // Last: it ends the main window that the other tests reach the About window through.
    void quitShortcutWorksFromTheAboutWindow();

private:
    // Counts top-level About windows not yet closed; a window hidden by OK still counts, and one
    // closed but not yet deleted does not.
    static int openAboutWindows();
    static void helpAbout();
    // Returns the saved file's path, or an empty string if saving failed.
    QString writeQuadrants(const QString& fileName, QSize size);

    BrowserRecorder browser_;
    // Filled by the dialog message sink; cleanup requires it to be empty after each test.
    QStringList messages_;
    // Holds the generated pictures; the directory and its files are removed when the test object
    // is destroyed.
    QTemporaryDir dir_;
};

namespace {

// The four quadrant colours differ by far more than Near's tolerance of 8 on at least one channel,
// so a sample can never match the wrong quadrant.
const QColor TopLeft(255, 0, 0), TopRight(0, 0, 255), BottomLeft(0, 160, 0), BottomRight(255, 255, 0);

// Runs pending deleteLater deletions now, so a QPointer to a closed window turns null without
// returning to the event loop.
void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Allows each of red, green, blue and alpha to differ by up to 8 for scaling blur: (250, 3, 0,
// 255) is near TopLeft, while (240, 0, 0, 255) is not.
bool Near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8 &&
           qAbs(a.alpha() - b.alpha()) <= 8;
}

} // namespace

int TestAbout::openAboutWindows() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<winAbout*>(top); about && !about->isClosed())
            ++count;
    return count;
}

void TestAbout::helpAbout() {
    MainMenuBar::instance()->item(QStringLiteral("HelpAbout"))->trigger();
}

// Integer halving gives the right and bottom quadrants any odd pixel: for 38 x 21, w = 19 and h =
// 10, so the bottom quadrants are 19 x 11, and the four fills cover the uninitialised image
// completely.
QString TestAbout::writeQuadrants(const QString& fileName, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, TopLeft);
    painter.fillRect(w, 0, size.width() - w, h, TopRight);
    painter.fillRect(0, h, w, size.height() - h, BottomLeft);
    painter.fillRect(w, h, size.width() - w, size.height() - h, BottomRight);
    painter.end();
    const QString path = dir_.filePath(fileName);
    if (!image.save(path, "PNG"))
        return {};
    return path;
}

void TestAbout::initTestCase() {
    QVERIFY(dir_.isValid());
    platform::Dialogs::SetMessageSink([this](const QString& text) { messages_.append(text); });
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser_, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser_, "open");
    // The Help menu reaches the About window through the main window's menu handlers.
    QVERIFY(winMain::instance());
}

// Each About and licence window is closed and its deletion run, the donation picture source is
// reset with an empty value, and the recorded addresses are cleared.
void TestAbout::cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<winAbout*>(top) || qobject_cast<winLicense*>(top))
            top->close();
    Flush();
    SetDonatePictureSourceForTesting({});
    browser_.opened.clear();
    // A failure inside a handler is shown in a message box; none may have happened.
    const QStringList shown = std::exchange(messages_, {});
    QCOMPARE(shown, QStringList());
}

void TestAbout::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    platform::Dialogs::SetMessageSink({});
}

// Must be the first test to run: nothing before it may have opened the About window.
void TestAbout::noAboutWindowBeforeTheFirstRequest() {
    QCOMPARE(winAbout::existing(), nullptr);
    QCOMPARE(openAboutWindows(), 0);
}

// A second Help > About must give the same window, still shown, and must not open another.
void TestAbout::helpAboutTwiceGivesOneShownWindow() {
    helpAbout();
    QPointer<winAbout> first = winAbout::existing();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    helpAbout();
    QCOMPARE(winAbout::existing(), first.data());
    QVERIFY(first->isVisible());
    QCOMPARE(openAboutWindows(), 1);
}

// instance() builds the window with its texts and picture already in place while it stays hidden,
// and calling it again neither replaces nor shows it.
void TestAbout::builtHiddenWithItsTextsBeforeItIsShown() {
    winAbout* about = winAbout::instance();
    QVERIFY(!about->isVisible());
    QCOMPARE(about->lblProgramName()->text(), QStringLiteral("Vesmira"));
    QCOMPARE(about->lblVersionNumber()->text(), QStringLiteral("1.0.0"));
    QVERIFY(!about->imgDonate()->image().isNull());
    QCOMPARE(winAbout::instance(), about);
    QVERIFY(!about->isVisible());
}

// OK only hides: after pending deletions run, the window still exists, and reopening it shows the
// same object with the marked text, picture cache key and label it had before.
void TestAbout::okHidesAndHelpAboutShowsTheSameWindowAsItWas() {
    helpAbout();
    QPointer<winAbout> about = winAbout::existing();
    QVERIFY(about);
    // Marks that a second opening would overwrite.
    about->lblProgramName()->setText(QStringLiteral("marked"));
    const qint64 picture = about->imgDonate()->image().cacheKey();
    platform::Label* label = about->lblVersionNumber();

    QTest::mouseClick(about->Button1(), Qt::LeftButton);
    QVERIFY(about);
    QVERIFY(!about->isVisible());
    QVERIFY(!about->isClosed());
    Flush();
    QVERIFY(about);

    helpAbout();
    QCOMPARE(winAbout::existing(), about.data());
    QVERIFY(about->isVisible());
    QCOMPARE(about->lblProgramName()->text(), QStringLiteral("marked"));
    QCOMPARE(about->imgDonate()->image().cacheKey(), picture);
    QCOMPARE(about->lblVersionNumber(), label);
    QCOMPARE(openAboutWindows(), 1);
}

// The credits must be exactly three lines joined by '\n', with no carriage return.
void TestAbout::openingTexts() {
    winAbout* about = winAbout::instance();
    QCOMPARE(about->lblProgramName()->text(), QStringLiteral("Vesmira"));
    QCOMPARE(about->lblVersionNumber()->text(), QStringLiteral("1.0.0"));
    const QString credits = about->lblCopywrite()->text();
    QCOMPARE(credits, QStringLiteral("Written by: Halvren\nCopywrite: December 2026\nCopywrite by: Halvren"));
    QCOMPARE(credits.count(u'\n'), 2);
    QVERIFY(!credits.contains(u'\r'));
    QCOMPARE(about->lblLink()->text(), QStringLiteral("www.dorvanesoftware.com"));
    QCOMPARE(about->Button1()->text(), QStringLiteral("OK"));
    QCOMPARE(about->btnLicense()->text(), QStringLiteral("License Agreement"));
}

// The large values would get grouping separators from a grouping locale, and 1234567890123 needs
// more than 32 bits.
void TestAbout::versionText_data() {
    QTest::addColumn<qint64>("major");
    QTest::addColumn<qint64>("minor");
    QTest::addColumn<qint64>("bug");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start-up's version") << qint64(1) << qint64(0) << qint64(0) << QStringLiteral("1.0.0");
    QTest::newRow("several digits, in order")
        << qint64(12) << qint64(345) << qint64(6789) << QStringLiteral("12.345.6789");
    QTest::newRow("no grouping separators")
        << qint64(1234567890123) << qint64(1000) << qint64(1000000) << QStringLiteral("1234567890123.1000.1000000");
}

void TestAbout::versionText() {
    QFETCH(qint64, major);
    QFETCH(qint64, minor);
    QFETCH(qint64, bug);
    QFETCH(QString, expected);
    App* app = App::instance();
    QVERIFY(app);
    const QLocale locale;
    // A locale with grouping separators must not reach the numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app->SetVersionData(major, minor, bug, 99, 1, QStringLiteral("long"), QStringLiteral("9.9.9.9"), {});
    const QString shown = winAbout::instance()->lblVersionNumber()->text();
    // The start-up version and the locale are restored before the comparison, because a failing
    // QCOMPARE returns at once and would otherwise leave them changed for later tests.
    app->SetVersionData(1, 0, 0, 0, 3, QStringLiteral("Dorvane Software"), QStringLiteral("1.0.0.0"), {});
    QLocale::setDefault(locale);
    QCOMPARE(shown, expected);
}

// The window has a title bar but no close, minimise, maximise or full-screen button, and it is not
// modal.
void TestAbout::windowSettings() {
    winAbout* about = winAbout::instance();
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->contentArea()->size(), QSize(234, 398));
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));
    QVERIFY(!about->isModal());

    about->Show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // Not resizable: the window cannot be made bigger or smaller than its content.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    // Even when asked for 400 x 600, the window keeps its fixed content size of 234 x 398.
    about->resize(400, 600);
    QCoreApplication::processEvents();
    QCOMPARE(about->contentArea()->size(), QSize(234, 398));
    // Opens centred on the main screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's centre may be at most 2 pixels from the screen's available centre, counting both
    // directions: an offset of (1, 1) passes and (2, 1) fails.
    const QPoint offset = about->frameGeometry().center() - available.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

// One row per control, in creation order; a pixel size of 0 compares the rendered size with the
// platform default, and an invalid colour means the control must have no palette of its own.
void TestAbout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize"); // 0: the platform's default size
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("textColor"); // invalid: the platform's own colours
    QTest::addColumn<int>("focusPolicy");
    QTest::addColumn<bool>("isDefault");

    const QColor black(0, 0, 0), blue(0, 0, 255), own;
    QTest::newRow("program name") << QStringLiteral("lblProgramName") << QByteArray("platform::Label")
                                  << QRect(10, 7, 212, 35) << 20 << false << false << black << int(Qt::NoFocus)
                                  << false;
    QTest::newRow("version") << QStringLiteral("lblVersionNumber") << QByteArray("platform::Label")
                             << QRect(10, 54, 212, 27) << 16 << false << false << black << int(Qt::NoFocus) << false;
    QTest::newRow("credits") << QStringLiteral("lblCopywrite") << QByteArray("platform::Label")
                             << QRect(10, 93, 212, 59) << 12 << false << false << black << int(Qt::NoFocus) << false;
    QTest::newRow("OK") << QStringLiteral("Button1") << QByteArray("platform::PushButton") << QRect(81, 356, 80, 22)
                        << 12 << true << false << own << int(Qt::StrongFocus) << true;
    QTest::newRow("link") << QStringLiteral("lblLink") << QByteArray("platform::Label") << QRect(20, 198, 200, 20) << 0
                          << false << true << blue << int(Qt::NoFocus) << false;
    QTest::newRow("donation picture") << QStringLiteral("imgDonate") << QByteArray("platform::ImageViewer")
                                      << QRect(24, 239, 190, 105) << 0 << false << false << own << int(Qt::TabFocus)
                                      << false;
    QTest::newRow("license") << QStringLiteral("btnLicense") << QByteArray("platform::PushButton")
                             << QRect(52, 164, 130, 22) << 12 << true << false << own << int(Qt::StrongFocus) << true;
}

// The window is shown and exposed first so that geometry, visibility and font metrics are read
// from a laid-out window.
void TestAbout::controls() {
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QColor, textColor);
    QFETCH(int, focusPolicy);
    QFETCH(bool, isDefault);

    winAbout* about = winAbout::instance();
    about->Show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QWidget* control = about->_ControlByName(name);
    QVERIFY(control);
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(control->objectName(), name);
    QCOMPARE(control->parentWidget(), about->contentArea());
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QVERIFY(control->toolTip().isEmpty());
    QCOMPARE(int(control->focusPolicy()), focusPolicy);

    const QFont font = control->font();
    // An explicit size is compared exactly; otherwise QFontInfo compares the resolved pixel size
    // with that of the application's font for this control.
    if (pixelSize > 0)
        QCOMPARE(font.pixelSize(), pixelSize);
    else
        QCOMPARE(QFontInfo(font).pixelSize(), QFontInfo(QApplication::font(control)).pixelSize());
    QCOMPARE(font.family(), QApplication::font(control).family());
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), false);
    QCOMPARE(font.underline(), underline);

    // A fixed text colour must hold in both the active and the inactive group; a control without
    // one must never have had a palette set explicitly.
    if (textColor.isValid()) {
        QCOMPARE(control->palette().color(QPalette::Active, QPalette::WindowText), textColor);
        QCOMPARE(control->palette().color(QPalette::Inactive, QPalette::WindowText), textColor);
    } else {
        QVERIFY(!control->testAttribute(Qt::WA_SetPalette));
    }

    // The image viewer is left out of the text checks even where it casts to QLabel.
    if (auto* label = qobject_cast<QLabel*>(control); label && !qobject_cast<platform::ImageViewer*>(control)) {
        QCOMPARE(label->wordWrap(), name == u"lblCopywrite");
        QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
        // The text fits its box.
        const QRect needed = QFontMetrics(font).boundingRect(label->contentsRect(),
                                                             label->alignment() | Qt::TextWordWrap, label->text());
        QVERIFY2(label->contentsRect().contains(needed),
                 qPrintable(QStringLiteral("%1 needs %2 x %3").arg(name).arg(needed.width()).arg(needed.height())));
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        // Default and cancel roles are read from the platform's dynamic properties; QPushButton's
        // own autoDefault must stay off.
        QCOMPARE(button->property(platform::PropertyKey::DefaultButton).toBool(), isDefault);
        QCOMPARE(button->property(platform::PropertyKey::CancelButton).toBool(), false);
        QVERIFY(!button->autoDefault());
        QVERIFY(QFontMetrics(font).horizontalAdvance(button->text()) <= button->width());
    }
}

// The seven controls are listed in creation order, and each one's TabIndex property equals its
// position, from 0 to 6.
void TestAbout::tabOrder() {
    winAbout* about = winAbout::instance();
    QStringList created;
    for (QWidget* control : about->controls())
        created << control->objectName();
    QCOMPARE(created, (QStringList{QStringLiteral("lblProgramName"), QStringLiteral("lblVersionNumber"),
                                   QStringLiteral("lblCopywrite"), QStringLiteral("Button1"), QStringLiteral("lblLink"),
                                   QStringLiteral("imgDonate"), QStringLiteral("btnLicense")}));
    for (qsizetype i = 0; i < created.size(); ++i)
        QCOMPARE(about->_ControlByName(created[i])->property(platform::PropertyKey::TabIndex).toLongLong(), i);

    // Of the seven, the two buttons and the picture take the focus, in tab order, unlike their order on screen.
    about->Show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    about->Button1()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), about->Button1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about->imgDonate());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about->btnLicense()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(about->Button1()));
}

// Return or Enter must answer OK whichever focusable control has the focus, even the License
// Agreement button.
void TestAbout::returnPressesOk_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::newRow("Return, OK focused") << QStringLiteral("Button1") << int(Qt::Key_Return);
    QTest::newRow("Return, picture focused") << QStringLiteral("imgDonate") << int(Qt::Key_Return);
    QTest::newRow("Enter, picture focused") << QStringLiteral("imgDonate") << int(Qt::Key_Enter);
    QTest::newRow("Return, License Agreement focused") << QStringLiteral("btnLicense") << int(Qt::Key_Return);
}

void TestAbout::returnPressesOk() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    helpAbout();
    QPointer<winAbout> about = winAbout::existing();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowActive(about));
    QWidget* target = about->_ControlByName(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    // The key must hide the window without closing it, and no licence window may appear, which
    // shows that License Agreement's action did not run.
    QTest::keyClick(target, Qt::Key(key));
    QTRY_VERIFY(!about->isVisible());
    QVERIFY(about && !about->isClosed());
    // OK answered, not License Agreement.
    QCOMPARE(winLicense::existing(), nullptr);
}

// Space presses only the focused button: OK hides the About window, while License Agreement leaves
// it shown and opens the licence window.
void TestAbout::spacePressesTheFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("aboutShown");
    QTest::addColumn<bool>("licenseShown");
    QTest::newRow("OK") << QStringLiteral("Button1") << false << false;
    QTest::newRow("License Agreement") << QStringLiteral("btnLicense") << true << true;
}

void TestAbout::spacePressesTheFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(bool, aboutShown);
    QFETCH(bool, licenseShown);
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QWidget* target = about->_ControlByName(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_Space);
    QCOMPARE(about->isVisible(), aboutShown);
    QCOMPARE(winLicense::existing() != nullptr, licenseShown);
}

// Once the keyboard moves the focus, each control that takes it looks different while it has it.
void TestAbout::focusIsVisible_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::newRow("OK") << QStringLiteral("Button1") << QStringLiteral("btnLicense");
    QTest::newRow("License Agreement") << QStringLiteral("btnLicense") << QStringLiteral("Button1");
    QTest::newRow("donation picture") << QStringLiteral("imgDonate") << QStringLiteral("Button1");
}

void TestAbout::focusIsVisible() {
    QFETCH(QString, name);
    QFETCH(QString, other);
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(QTest::qWaitForWindowActive(about));
    // A first Tab marks that the keyboard moved the focus, which styles commonly require before
    // they draw a focus indicator.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(about->testAttribute(Qt::WA_KeyboardFocusChange));
    QWidget* control = about->_ControlByName(name);
    // The control is first grabbed while another one holds the focus, then grabbed again with the
    // focus, and the two images must differ.
    about->_ControlByName(other)->setFocus();
    QTRY_VERIFY(!control->hasFocus());
    const QImage without = control->grab().toImage();
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    QVERIFY(control->grab().toImage() != without);
}

// While the licence window is open, pressing the button again returns the same window with its
// edited text; once OK closes it and it is deleted, the button builds a new window with
// LicenseText.
void TestAbout::licenseButtonReusesOneLicenseWindow() {
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(about);
    QCOMPARE(winLicense::existing(), nullptr);

    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    QPointer<winLicense> license = winLicense::existing();
    QVERIFY(license);
    QVERIFY(license->isVisible());
    QVERIFY(about->isVisible());
    license->txtLicense()->setPlainText(QStringLiteral("kept"));

    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    QCOMPARE(winLicense::existing(), license.data());
    QCOMPARE(license->txtLicense()->toPlainText(), QStringLiteral("kept"));

    // Once the licence window is closed, the button builds a new one with its text made anew.
    QTest::mouseClick(license->btnOK(), Qt::LeftButton);
    Flush();
    QVERIFY(!license);
    QVERIFY(about->isVisible());
    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    winLicense* second = winLicense::existing();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(second->txtLicense()->toPlainText(), winLicense::LicenseText());
}

// OK on the About window hides only that window; after pending deletions run, the licence window
// still exists and is shown.
void TestAbout::okLeavesAnOpenLicenseWindowOpen() {
    helpAbout();
    winAbout* about = winAbout::existing();
    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    QPointer<winLicense> license = winLicense::existing();
    QVERIFY(license);
    QTest::mouseClick(about->Button1(), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    Flush();
    QVERIFY(license);
    QVERIFY(license->isVisible());
}

// An open licence window that the user minimised or left behind the About window comes to the front again.
void TestAbout::licenseButtonBringsTheLicenseWindowToTheFront_data() {
    QTest::addColumn<bool>("minimised");
    QTest::newRow("minimised") << true;
    QTest::newRow("behind the About window") << false;
}

// The About window is activated first, so pressing the button must restore a minimised licence
// window or raise a hidden one and make it active; QTRY waits for the asynchronous window-state
// changes.
void TestAbout::licenseButtonBringsTheLicenseWindowToTheFront() {
    QFETCH(bool, minimised);
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    QPointer<winLicense> license = winLicense::existing();
    QVERIFY(license);
    QVERIFY(QTest::qWaitForWindowActive(license));
    if (minimised) {
        license->showMinimized();
        QTRY_VERIFY(license->isMinimized());
    }
    about->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), about);

    QTest::mouseClick(about->btnLicense(), Qt::LeftButton);
    QCOMPARE(winLicense::existing(), license.data());
    QTRY_VERIFY(!license->isMinimized());
    QVERIFY(license->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), license.data());
    QVERIFY(about->isVisible());
}

// The link label opens the web site and the picture opens the donation page; the picture's address
// does not depend on a picture having loaded.
void TestAbout::pressesHandAddressesToTheBrowser_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QUrl>("address");
    QTest::newRow("link label") << QStringLiteral("lblLink") << true
                                << QUrl(QStringLiteral("http://www.dorvanesoftware.com"));
    QTest::newRow("donation picture") << QStringLiteral("imgDonate") << true << QUrl(Links::DonationPage);
    QTest::newRow("donation viewer without a picture")
        << QStringLiteral("imgDonate") << false << QUrl(Links::DonationPage);
}

void TestAbout::pressesHandAddressesToTheBrowser() {
    QFETCH(QString, control);
    QFETCH(bool, withPicture);
    QFETCH(QUrl, address);
    // absent.png is never written, so the donation picture fails to load and the viewer is left
    // empty.
    if (!withPicture)
        SetDonatePictureSourceForTesting(dir_.filePath(QStringLiteral("absent.png")));
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(about);
    QCOMPARE(about->imgDonate()->image().isNull(), !withPicture);
    QWidget* target = about->_ControlByName(control);

    // The press itself opens the address; the release adds nothing; each press opens it again.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(browser_.opened, QList<QUrl>{address});
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(browser_.opened, (QList<QUrl>{address, address}));
    QVERIFY(about->isVisible());
}

// The site address must be plain http whose host is exactly the link label's text, with no path or
// query; the donation address must be https with one query item whose value is the non-empty
// DonationButtonId.
void TestAbout::addressesMatchTheLinkLabel() {
    const QUrl site(Links::WebSite);
    QCOMPARE(site.scheme(), QStringLiteral("http"));
    QCOMPARE(site.host(), winAbout::instance()->lblLink()->text());
    QVERIFY(site.path().isEmpty());
    QVERIFY(!site.hasQuery());

    const QUrl donation(Links::DonationPage);
    QCOMPARE(donation.scheme(), QStringLiteral("https"));
    QCOMPARE(donation.host(), QStringLiteral("www.paypal.com"));
    QCOMPARE(donation.path(), QStringLiteral("/donate/"));
    const QUrlQuery query(donation);
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("hosted_button_id")), Links::DonationButtonId);
    QVERIFY(!Links::DonationButtonId.isEmpty());
}

// DonatePayPal() returns a reference to the kept resource picture, whose size differs from the
// viewer's; the viewer gets a separate pixmap of 190 x 105 logical pixels, that is 380 x 210
// device pixels at ratio 2.0, with an alpha channel.
void TestAbout::resourcePictureFittedToTheViewer() {
    const QPixmap& kept = DonatePayPal();
    QVERIFY(!kept.isNull());
    const QSize resourceSize = kept.size();
    QVERIFY(resourceSize != QSize(190, 105));
    const qint64 keptKey = kept.cacheKey();

    winAbout* about = winAbout::instance();
    platform::ImageViewer* viewer = about->imgDonate();
    const QPixmap fitted = viewer->image();
    const qreal ratio = viewer->devicePixelRatioF();
    QCOMPARE(ratio, 2.0); // main() doubles the density
    QCOMPARE(fitted.devicePixelRatio(), ratio);
    QCOMPARE(fitted.deviceIndependentSize(), QSizeF(190, 105));
    QCOMPARE(fitted.size(), QSize(qRound(190 * ratio), qRound(105 * ratio)));
    QVERIFY(fitted.hasAlphaChannel());
    QVERIFY(fitted.cacheKey() != keptKey);

    // The kept picture is untouched: still the same object at the resource's own size.
    QCOMPARE(&DonatePayPal(), &kept);
    QCOMPARE(DonatePayPal().cacheKey(), keptKey);
    QCOMPARE(DonatePayPal().size(), resourceSize);
}

// The viewer's aspect ratio is 190:105, about 1.8:1; the rows are a match, 4:1, 1:5, and one fifth
// of the viewer's size (38 x 21).
void TestAbout::pictureStretchedToTheViewer_data() {
    QTest::addColumn<QSize>("source");
    QTest::newRow("as the viewer") << QSize(190, 105);
    QTest::newRow("four times as wide as high") << QSize(400, 100);
    QTest::newRow("higher than wide") << QSize(60, 300);
    QTest::newRow("smaller than the viewer") << QSize(38, 21);
}

void TestAbout::pictureStretchedToTheViewer() {
    QFETCH(QSize, source);
    const QString path =
        writeQuadrants(QStringLiteral("quadrants-%1x%2.png").arg(source.width()).arg(source.height()), source);
    QVERIFY(!path.isEmpty());
    // The picture is read from this file for the window taken from winAbout::instance() below.
    SetDonatePictureSourceForTesting(path);

    const QImage fitted = winAbout::instance()->imgDonate()->image().toImage();
    const qreal ratio = fitted.devicePixelRatio();
    QCOMPARE(fitted.size(), QSize(qRound(190 * ratio), qRound(105 * ratio)));
    // The whole picture, squeezed or stretched: every corner shows its quadrant, with no margin and nothing cut.
    const int w = fitted.width(), h = fitted.height();
    const struct {
        QPoint at;
        QColor expected;
    } samples[] = {
        {{2, 2}, TopLeft},
        {{w - 3, 2}, TopRight},
        {{2, h - 3}, BottomLeft},
        {{w - 3, h - 3}, BottomRight},
        {{w / 4, h / 4}, TopLeft},
        {{3 * w / 4, h / 4}, TopRight},
        {{w / 4, 3 * h / 4}, BottomLeft},
        {{3 * w / 4, 3 * h / 4}, BottomRight},
    };
    for (const auto& sample : samples) {
        const QColor seen = fitted.pixelColor(sample.at);
        QVERIFY2(Near(seen, sample.expected),
                 qPrintable(QStringLiteral("at %1,%2: %3 instead of %4")
                                .arg(sample.at.x())
                                .arg(sample.at.y())
                                .arg(seen.name(QColor::HexArgb), sample.expected.name(QColor::HexArgb))));
    }
    // The kept picture keeps the source's own size; only the viewer's copy is scaled.
    QCOMPARE(DonatePayPal().size(), source);
}

// With no file at the path yet, the picture is null, the window still opens with all seven
// controls and three lines of credits, and the viewer stays empty.
void TestAbout::missingPictureLeavesTheViewerEmpty() {
    const QString path = dir_.filePath(QStringLiteral("later.png"));
    SetDonatePictureSourceForTesting(path);
    QVERIFY(DonatePayPal().isNull());

    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->controls().size(), 7);
    QVERIFY(about->imgDonate()->image().isNull());
    QCOMPARE(about->lblCopywrite()->text().count(u'\n'), 2);

    // Nothing was kept, so the next call loads again; once loaded, the picture is kept for good.
    QVERIFY(!writeQuadrants(QStringLiteral("later.png"), QSize(20, 10)).isEmpty());
    const QPixmap& loaded = DonatePayPal();
    QCOMPARE(loaded.size(), QSize(20, 10));
    const qint64 key = loaded.cacheKey();
    QVERIFY(QFile::remove(path));
    QCOMPARE(DonatePayPal().cacheKey(), key);
    QVERIFY(about->imgDonate()->image().isNull());
}

// Ctrl+Q sent to the About window must close the main window; this test runs last because every
// earlier test reaches the About window through the main window's menu.
void TestAbout::quitShortcutWorksFromTheAboutWindow() {
    helpAbout();
    winAbout* about = winAbout::existing();
    QVERIFY(QTest::qWaitForWindowActive(about));
    winMain* main = winMain::existing();
    QVERIFY(main);
    QTest::keyClick(about, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(main->isClosed());
    QCOMPARE(winMain::existing(), nullptr);
}

int main(int argc, char** argv) {
    // Twice the pixel density, so the fitted picture's density is put to the test.
    qputenv("QT_SCALE_FACTOR", "2");
    // As in the real start-up, the file types are declared before the application object is
    // created.
    _InitFileTypes();
    std::unique_ptr<App> app = _NewAppInstance(argc, argv);
    // A fixed 96 DPI keeps the fonts' pixel sizes the same on every machine, which the controls
    // test compares.
    app->setAttribute(Qt::AA_Use96Dpi, true);
    TestAbout test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
