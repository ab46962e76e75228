#include "platform/Dialogs.h"
#include "windows/output/winPrompt.h"

#include "support/TestWindows.h"
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

#include <QTest>

using namespace Qt::StringLiterals;

class tst_Output : public QObject {
    Q_OBJECT
private slots:
    void init() {
        platform::Dialogs::SetMessageSink([this](const QString& text) { messages << text; });
        QGuiApplication::clipboard()->setText(u"before"_s);
    }
    void cleanup() {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        CloseAllWindows();
    }

    void isBuiltHiddenAndEmpty() {
        winPrompt* output = winPrompt::instance();
        QVERIFY(!output->isVisible());
        QCOMPARE(output->windowTitle(), u"Quorvel - Prompts"_s);
        QCOMPARE(output->contentArea()->size(), QSize(900, 622));
        QCOMPARE(output->contentArea()->minimumSize(), QSize(900, 600));
        QCOMPARE(output->contentArea()->maximumSize(), QSize(32000, 32000));
        QStringList names;
        for (QWidget* control : output->controls())
            names << control->objectName();
        QCOMPARE(names, (QStringList{u"lblPromptOutput"_s, u"txtPromptOutput"_s, u"lblJsonOutput"_s, u"txtJsonOutput"_s,
                                     u"btnPromptCopy"_s, u"btnJsonCopy"_s, u"btnExit"_s}));
        QCOMPARE(output->txtPromptOutput()->toPlainText(), QString());
        QCOMPARE(output->txtJsonOutput()->toPlainText(), QString());
        QCOMPARE(output->lblPromptOutput()->text(), u"Prompt"_s);
        QCOMPARE(output->lblJsonOutput()->text(), u"JSON"_s);
        QCOMPARE(output->btnPromptCopy()->text(), u"Copy Prompt"_s);
        QCOMPARE(output->btnJsonCopy()->text(), u"Copy JSON"_s);
        QCOMPARE(output->btnExit()->text(), u"Exit Prompts"_s);
        QVERIFY(!output->btnExit()->font().bold());
        QCOMPARE(output->txtJsonOutput()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(output->lblJsonOutput()->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(winPrompt::instance(), output);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    }

    void displayFillsShowsAndClearKeepsVisibility() {
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"  prompt\n\ntext "_s, u"{\n  \"a\": 1\n}"_s);
        QVERIFY(output->isVisible());
        QCOMPARE(output->txtPromptOutput()->toPlainText(), u"  prompt\n\ntext "_s);
        QCOMPARE(output->txtJsonOutput()->toPlainText(), u"{\n  \"a\": 1\n}"_s);
        output->ClearOutputs();
        QVERIFY(output->isVisible());
        QCOMPARE(output->txtPromptOutput()->toPlainText(), QString());
        output->DisplayPrompt(QString(), QString());
        QVERIFY(output->isVisible());
    }

    void copyButtonsPutTrimmedTextOnTheClipboard() {
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"line one\nline two"_s, u"{\n  \"a\": 1\n}"_s);
        QVERIFY(QTest::qWaitForWindowExposed(output));
        output->txtPromptOutput()->setPlainText(u"\n\nline one\n  line two \n"_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"line one\n  line two"_s);
        QTest::mouseClick(output->btnJsonCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"{\n  \"a\": 1\n}"_s);

        output->txtPromptOutput()->setPlainText(u" \t\n "_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"{\n  \"a\": 1\n}"_s);

        // The text goes as it stands: a no-break space and a line separator are not turned into others.
        output->txtPromptOutput()->setPlainText(u"Hair style: **Bob\u00A0cut**\nA\u2028B"_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Hair style: **Bob\u00A0cut**\nA\u2028B"_s);
    }

    void exitClosesAndTheNextUseBuildsANewWindow() {
        winPrompt* first = winPrompt::instance();
        first->DisplayPrompt(u"a"_s, u"b"_s);
        QPointer<winPrompt> gone(first);
        QTest::mouseClick(first->btnExit(), Qt::LeftButton);
        QVERIFY(first->isClosed());
        QCOMPARE(winPrompt::existing(), nullptr);
        winPrompt* second = winPrompt::instance();
        QVERIFY(second != first);
        QVERIFY(!second->isVisible());
        QCOMPARE(second->txtPromptOutput()->toPlainText(), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        second->DisplayPrompt(u"new"_s, u"json"_s);
        QTest::mouseClick(second->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"new"_s);
    }

    void resizingWidensTheAreasAndMovesTheButtons_data() {
        QTest::addColumn<QSize>("content");
        QTest::newRow("larger") << QSize(1200, 900);
        QTest::newRow("minimum height") << QSize(900, 600);
        QTest::newRow("opening size") << QSize(900, 622);
    }
    void resizingWidensTheAreasAndMovesTheButtons() {
        QFETCH(QSize, content);
        winPrompt* output = winPrompt::instance();
        output->Show();
        QVERIFY(QTest::qWaitForWindowExposed(output));
        output->resize(content);
        QTRY_COMPARE(output->contentArea()->size(), content);
        const int w = content.width(), h = content.height();
        QCOMPARE(output->lblPromptOutput()->geometry(), QRect(20, 20, 400, 20));
        QCOMPARE(output->lblJsonOutput()->geometry(), QRect(20, 308, 400, 20));
        QCOMPARE(output->txtPromptOutput()->geometry(), QRect(20, 42, w - 40, 250));
        QCOMPARE(output->txtJsonOutput()->geometry(), QRect(20, 330, w - 40, 230));
        QCOMPARE(output->btnPromptCopy()->geometry(), QRect(20, h - 50, 120, 30));
        QCOMPARE(output->btnJsonCopy()->geometry(), QRect(152, h - 50, 120, 30));
        QCOMPARE(output->btnExit()->geometry(), QRect(w - 140, h - 50, 120, 30));
    }

    void keysPressNoButtonAndTabMovesOn() {
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"text"_s, u"json"_s);
        QVERIFY(QTest::qWaitForWindowActive(output));
        // A button pressed by a key is pressed at once and clicked only later: watch the press.
        QList<QSignalSpy*> presses;
        for (QAbstractButton* button :
             std::initializer_list<QAbstractButton*>{output->btnPromptCopy(), output->btnJsonCopy(), output->btnExit()})
            presses << new QSignalSpy(button, &QAbstractButton::pressed);
        output->txtPromptOutput()->setFocus();
        QTest::keyClick(output->txtPromptOutput(), Qt::Key_Tab);
        QCOMPARE(output->txtPromptOutput()->toPlainText(), u"text"_s);
        QVERIFY(!output->txtPromptOutput()->hasFocus());
        QTest::keyClick(output, Qt::Key_Escape);
        QTest::keyClick(output->lblJsonOutput(), Qt::Key_Return);
        QTest::keyClick(output->txtJsonOutput(), Qt::Key_Enter);
        for (QSignalSpy* spy : std::as_const(presses))
            QCOMPARE(spy->count(), 0);
        qDeleteAll(presses);
        QVERIFY(!output->isClosed());
    }

private:
    QStringList messages;
};

QTEST_MAIN(tst_Output)
#include "tst_output.moc"
