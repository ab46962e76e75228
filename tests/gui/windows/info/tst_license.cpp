/*
 * Qt Test suite that checks the license window's single-instance lifecycle, fixed geometry,
 * colours, read-only text and license wording. Every test gets the window through
 * winLicense::instance(), which builds and shows it when none exists. cleanup() closes every
 * license window and flushes deferred deletions, so each test starts with none. It also fails a
 * test if any text reached the dialog message sink installed in initTestCase. main() creates the
 * App and sets Qt's 96 DPI attribute before running the tests.
 */
#include "app/App.h"
#include "platform/Codes.h"
#include "platform/Dialogs.h"
#include "startup/Startup.h"
#include "windows/info/winLicense.h"

#include <QtTest>

class TestLicense : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void visibleAsSoonAsItExists();
    void twoRequestsGiveOneWindow();
    void okClosesAndTheNextRequestBuildsANewWindow();
    void windowSettings();
    void layout_data();
    void layout();
    void okButtonColours();
    void textIsReadOnly();
    void terms_data();
    void terms();
    void linesJoinedWithTheOneLineEnding();

private:
    // Counts top-level license windows not yet closed, so a window that is closed but still
    // waiting for deferred deletion is not counted.
    static int openLicenseWindows();

    // Every text passed to the dialog sink lands here, so a test that raised a message fails in
    // cleanup().
    QStringList messages_;
};

namespace {

// Runs pending deleteLater deletions now. Without this, a closed window would still be listed
// among the top-level widgets when it is checked.
void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int TestLicense::openLicenseWindows() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* license = qobject_cast<winLicense*>(top); license && !license->isClosed())
            ++count;
    return count;
}

void TestLicense::initTestCase() {
    platform::Dialogs::SetMessageSink([this](const QString& text) { messages_.append(text); });
}

// The order matters: close, then flush deletions, then verify. Checking before the flush would
// still find the closed window.
void TestLicense::cleanup() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<winLicense*>(top))
            top->close();
    Flush();
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<winLicense*>(top));
    // The list is emptied before the compare, so messages left by a failing test are not reported
    // again against the next test.
    const QStringList shown = std::exchange(messages_, {});
    QCOMPARE(shown, QStringList());
}

void TestLicense::visibleAsSoonAsItExists() {
    // existing() looks up the window without creating one, so this null relies on cleanup() having
    // destroyed the previous window.
    QCOMPARE(winLicense::existing(), nullptr);
    winLicense* license = winLicense::instance();
    QVERIFY(license->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(license));
    QCOMPARE(license->txtLicense()->toPlainText(), winLicense::LicenseText());
}

void TestLicense::twoRequestsGiveOneWindow() {
    winLicense* first = winLicense::instance();
    // Marking the text and hiding the window lets the second request prove it received the same
    // object in the same state.
    first->txtLicense()->setPlainText(QStringLiteral("kept"));
    first->hide();
    winLicense* second = winLicense::instance();
    QCOMPARE(second, first);
    // Found again as it was: not built anew, not shown by the accessor itself.
    QCOMPARE(second->txtLicense()->toPlainText(), QStringLiteral("kept"));
    QVERIFY(!second->isVisible());
    QCOMPARE(openLicenseWindows(), 1);
}

void TestLicense::okClosesAndTheNextRequestBuildsANewWindow() {
    // The QPointer turns null once the widget is deleted, which lets the test see when the
    // deferred deletion actually happens.
    QPointer<winLicense> first = winLicense::instance();
    first->txtLicense()->setPlainText(QStringLiteral("old"));
    QTest::mouseClick(first->btnOK(), Qt::LeftButton);
    // Gone for the program at once, and for Qt after the deferred deletion.
    QCOMPARE(winLicense::existing(), nullptr);
    // Right after the click the widget may be deleted already or only hidden; either outcome
    // passes.
    QVERIFY(!first || !first->isVisible());
    Flush();
    QVERIFY(!first);
    QCOMPARE(openLicenseWindows(), 0);

    winLicense* second = winLicense::instance();
    QVERIFY(second->isVisible());
    QCOMPARE(second->txtLicense()->toPlainText(), winLicense::LicenseText());
    QCOMPARE(openLicenseWindows(), 1);
}

void TestLicense::windowSettings() {
    winLicense* license = winLicense::instance();
    QVERIFY(QTest::qWaitForWindowExposed(license));
    QCOMPARE(license->windowTitle(), QStringLiteral("License Agreement"));
    QCOMPARE(license->contentArea()->size(), QSize(480, 400));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(license->minimumSize(), license->maximumSize());
    const Qt::WindowFlags flags = license->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!license->isModal());
}

void TestLicense::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qint64>("tabIndex");
    QTest::newRow("text") << QStringLiteral("txtLicense") << QByteArray("platform::TextArea") << QRect(20, 20, 440, 310)
                          << qint64(0);
    QTest::newRow("OK") << QStringLiteral("btnOK") << QByteArray("platform::ColorButton") << QRect(190, 350, 100, 30)
                        << qint64(1);
}

void TestLicense::layout() {
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    QFETCH(QRect, geometry);
    QFETCH(qint64, tabIndex);
    winLicense* license = winLicense::instance();
    QVERIFY(QTest::qWaitForWindowExposed(license));
    // Requiring exactly two controls makes sure the window has no control beyond the two rows
    // checked.
    QCOMPARE(license->controls().size(), 2);
    QWidget* control = license->_ControlByName(name);
    QVERIFY(control);
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->property(platform::PropertyKey::TabIndex).toLongLong(), tabIndex);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    // controls() is ordered by tab index, so the text area is at position 0 and the button at
    // position 1.
    QCOMPARE(license->controls().at(tabIndex), control);
}

void TestLicense::okButtonColours() {
    winLicense* license = winLicense::instance();
    QVERIFY(QTest::qWaitForWindowExposed(license));
    platform::ColorButton* ok = license->btnOK();
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->backgroundColor(), QColor(128, 255, 128));
    QCOMPARE(ok->textColor(), QColor(0, 0, 0));
    // What is painted, not only what is stored: light green face, black caption.
    const QImage face = ok->grab().toImage();
    // grab() returns device pixels, so logical points are scaled by this ratio. For example, with
    // a ratio of 2 the point (10,15) becomes (20,30). That point sits near the left edge, clear of
    // the caption.
    const qreal ratio = face.devicePixelRatio();
    QCOMPARE(face.pixelColor(QPoint(qRound(10 * ratio), qRound(15 * ratio))), QColor(128, 255, 128));
    bool blackText = false;
    // Scans the middle third of the columns for a dark pixel (lightness below 40), where the
    // caption glyphs are expected. The loop stops at the first match.
    for (int y = 0; y < face.height() && !blackText; ++y)
        for (int x = face.width() / 3; x < 2 * face.width() / 3 && !blackText; ++x)
            blackText = face.pixelColor(x, y).lightness() < 40;
    QVERIFY(blackText);

    platform::TextArea* text = license->txtLicense();
    QCOMPARE(text->palette().color(QPalette::Base), QColor(255, 255, 255));
    QCOMPARE(text->palette().color(QPalette::Text), QColor(0, 0, 0));
}

void TestLicense::textIsReadOnly() {
    winLicense* license = winLicense::instance();
    // Waiting for activation, not just exposure, is needed so the key events reach the focused
    // text area.
    QVERIFY(QTest::qWaitForWindowActive(license));
    platform::TextArea* text = license->txtLicense();
    QVERIFY(text->isReadOnly());
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("typed"));
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Delete);
    // A Ctrl+V paste must leave the text unchanged as well.
    QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text->toPlainText(), winLicense::LicenseText());
    // A plain text: no rich text interpretation of what it shows.
    QCOMPARE(text->document()->toPlainText(), winLicense::LicenseText());
}

void TestLicense::terms_data() {
    QTest::addColumn<QString>("phrase");
    // Each phrase is matched as a case-sensitive substring of the shown text.
    QTest::newRow("program") << QStringLiteral("Vesmira");
    QTest::newRow("maker") << QStringLiteral("Dorvane Software");
    QTest::newRow("donationware") << QStringLiteral("donationware");
    QTest::newRow("free to use") << QStringLiteral("free of charge");
    QTest::newRow("passed on unchanged") << QStringLiteral("unchanged");
    QTest::newRow("voluntary donations") << QStringLiteral("Donations are voluntary");
    QTest::newRow("no warranty") << QStringLiteral("without warranty");
    QTest::newRow("no liability") << QStringLiteral("liable");
}

void TestLicense::terms() {
    QFETCH(QString, phrase);
    // The phrase is passed as the failure message so a failing row names what is missing.
    QVERIFY2(winLicense::instance()->txtLicense()->toPlainText().contains(phrase), qPrintable(phrase));
}

void TestLicense::linesJoinedWithTheOneLineEnding() {
    const QString text = winLicense::LicenseText();
    // "More than 5" requires at least six line breaks, so at least seven lines. The text must also
    // have no line break at its start or end.
    QVERIFY(!text.contains(u'\r'));
    QVERIFY(text.count(u'\n') > 5);
    QVERIFY(!text.startsWith(u'\n'));
    QVERIFY(!text.endsWith(u'\n'));
}

int main(int argc, char** argv) {
    // The 96 DPI attribute is set before qExec, so it is in effect before any license window is
    // built.
    std::unique_ptr<App> app = _NewAppInstance(argc, argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    TestLicense test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_license.moc"
