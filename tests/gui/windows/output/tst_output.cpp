/*
 * Drives the prompt output window through its public accessors and checks what a user sees: how it
 * is first built, filling and clearing, the copy buttons and the clipboard, closing with Exit,
 * layout on resize, keys, spell marks, how a selection is drawn, and focus rings. Each test gets
 * the window from winPrompt::instance(). init sends platform dialog messages into the messages
 * list and seeds the clipboard, and cleanup fails the test if any message arrived, then closes all
 * windows. The private helpers select text and read grabbed images pixel by pixel.
 */
#include "platform/Dialogs.h"
#include "prompt/PromptBuilder.h"
#include "windows/output/winPrompt.h"

#include "support/ExpectedPrompt.h"
#include "support/SpellMarks.h"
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
        // The lambda captures this, so every dialog text raised during a test lands in messages
        // instead of a real dialog, and cleanup can report it.
        platform::Dialogs::SetMessageSink([this](const QString& text) { messages << text; });
        // A known clipboard value lets tests tell whether an action wrote to the clipboard or left
        // it alone.
        QGuiApplication::clipboard()->setText(u"before"_s);
    }
    void cleanup() {
        // The joined messages become the failure text, so an unexpected dialog is named in the
        // report.
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        CloseAllWindows();
    }

    void isBuiltHiddenAndEmpty() {
        winPrompt* output = winPrompt::instance();
        QVERIFY(!output->isVisible());
        QCOMPARE(output->windowTitle(), u"Quorvel - Prompts"_s);
        // The opening content size is 900x622, 22 pixels above the 900x600 minimum.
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
        // A second instance() call returns the same window while it is open.
        QCOMPARE(winPrompt::instance(), output);
        // Building the window must not touch the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    }

    void displayFillsShowsAndClearKeepsVisibility() {
        winPrompt* output = winPrompt::instance();
        // Leading and trailing spaces and the blank line must survive display unchanged.
        output->DisplayPrompt(u"  prompt\n\ntext "_s, u"{\n  \"a\": 1\n}"_s);
        QVERIFY(output->isVisible());
        QCOMPARE(output->txtPromptOutput()->toPlainText(), u"  prompt\n\ntext "_s);
        QCOMPARE(output->txtJsonOutput()->toPlainText(), u"{\n  \"a\": 1\n}"_s);
        output->ClearOutputs();
        QVERIFY(output->isVisible());
        QCOMPARE(output->txtPromptOutput()->toPlainText(), QString());
        // Empty text on both sides is accepted and keeps the window shown.
        output->DisplayPrompt(QString(), QString());
        QVERIFY(output->isVisible());
    }

    void copyButtonsPutTrimmedTextOnTheClipboard() {
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"line one\nline two"_s, u"{\n  \"a\": 1\n}"_s);
        QVERIFY(QTest::qWaitForWindowExposed(output));
        // Setting the area directly checks that copy reads the area's current text, not the text
        // passed to DisplayPrompt. Outer blank lines and the trailing space are trimmed, while the
        // inner indentation of "  line two" is kept.
        output->txtPromptOutput()->setPlainText(u"\n\nline one\n  line two \n"_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"line one\n  line two"_s);
        QTest::mouseClick(output->btnJsonCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"{\n  \"a\": 1\n}"_s);

        output->txtPromptOutput()->setPlainText(u" \t\n "_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        // A prompt that is only whitespace copies nothing, so the clipboard still holds the JSON
        // from the earlier copy.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"{\n  \"a\": 1\n}"_s);

        // The text goes as it stands: a no-break space and a line separator are not turned into others.
        output->txtPromptOutput()->setPlainText(u"Hair style: **Bob\u00A0cut**\nA\u2028B"_s);
        QTest::mouseClick(output->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Hair style: **Bob\u00A0cut**\nA\u2028B"_s);
    }

    void exitClosesAndTheNextUseBuildsANewWindow() {
        winPrompt* first = winPrompt::instance();
        first->DisplayPrompt(u"a"_s, u"b"_s);
        // The QPointer goes null once the closed window is deleted, which is checked after
        // deferred deletes run.
        QPointer<winPrompt> gone(first);
        QTest::mouseClick(first->btnExit(), Qt::LeftButton);
        QVERIFY(first->isClosed());
        // After Exit, existing() reports no window, so the next instance() call builds a fresh one
        // that is hidden and empty.
        QCOMPARE(winPrompt::existing(), nullptr);
        winPrompt* second = winPrompt::instance();
        QVERIFY(second != first);
        QVERIFY(!second->isVisible());
        QCOMPARE(second->txtPromptOutput()->toPlainText(), QString());
        // Deletion is deferred, so posted DeferredDelete events are flushed before the QPointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());
        second->DisplayPrompt(u"new"_s, u"json"_s);
        QTest::mouseClick(second->btnPromptCopy(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"new"_s);
    }

    // Rows cover a larger size, the minimum and the opening size, so the fixed and stretching
    // parts of the layout are both checked.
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
        // The resize is applied asynchronously, hence the retrying compare.
        QTRY_COMPARE(output->contentArea()->size(), content);
        // Areas stretch to w - 40 and buttons sit 50 above the bottom. For 1200x900 the areas are
        // 1160 wide, the buttons are at y 850, and Exit is at x 1060. Copy JSON's x of 152 is 20 +
        // 120 + a 12 pixel gap.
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
        // Tab must move focus out of the area rather than insert a tab character, so the text
        // stays "text".
        QTest::keyClick(output->txtPromptOutput(), Qt::Key_Tab);
        QCOMPARE(output->txtPromptOutput()->toPlainText(), u"text"_s);
        QVERIFY(!output->txtPromptOutput()->hasFocus());
        // Escape, Return on a label and Enter in the JSON area must press no button and must not
        // close the window.
        QTest::keyClick(output, Qt::Key_Escape);
        QTest::keyClick(output->lblJsonOutput(), Qt::Key_Return);
        QTest::keyClick(output->txtJsonOutput(), Qt::Key_Enter);
        for (QSignalSpy* spy : std::as_const(presses))
            QCOMPARE(spy->count(), 0);
        // The spies were allocated with new and are freed here.
        qDeleteAll(presses);
        QVERIFY(!output->isClosed());
    }

    void areasMarkMisspeltWords() {
        winPrompt* output = winPrompt::instance();
        // The empty form's prompt is expected to have no marks, while the JSON's two-word keys are
        // marked.
        output->DisplayPrompt(support::EmptyFormPrompt, support::EmptyFormJson);
        QVERIFY(QTest::qWaitForWindowExposed(output));
        // The labels and placeholders of an empty form are English; keys made of two words are not.
        QCOMPARE(SpellMarkedWords(output->txtPromptOutput()), QStringList());
        QCOMPARE(SpellMarkedWords(output->txtJsonOutput()),
                 (QStringList{u"hairStyle"_s, u"hairColor"_s, u"eyeColor"_s, u"bodyPose"_s, u"handPose"_s}));

        QString prompt = support::EmptyFormPrompt;
        // "Elff" is the only misspelling introduced. The expectation of exactly one mark per area
        // also shows that the appended sentence adds no marks.
        prompt.replace(u"**DEFAULT** style"_s, u"**Elff warrior** style"_s);
        output->DisplayPrompt(prompt + u"\n\n"_s + vesmira::PlasticToySentence,
                              u"{\n  \"style\": \"Elff warrior\"\n}"_s);
        QCOMPARE(SpellMarkedWords(output->txtPromptOutput()), QStringList{u"Elff"_s});
        QCOMPARE(SpellMarkedWords(output->txtJsonOutput()), QStringList{u"Elff"_s});
    }

    // The selection of an area is not drawn while the focus is elsewhere, and is drawn again when it comes back.
    void selectionShowsOnlyWithTheFocus_data() {
        QTest::addColumn<bool>("inJson");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("prompt: Tab away, Shift+Tab back") << false << false;
        QTest::newRow("prompt: click away, Shift+Tab back") << false << true;
        QTest::newRow("JSON: Shift+Tab away, Tab back") << true << false;
    }
    void selectionShowsOnlyWithTheFocus() {
        QFETCH(bool, inJson);
        QFETCH(bool, byMouse);
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"Elf warrior\nwith a sword"_s, u"{\n  \"style\": \"Elf warrior\"\n}"_s);
        QVERIFY(QTest::qWaitForWindowActive(output));
        // Each row picks the area to test and the other area, and the keys that move focus between
        // them in that row's direction.
        platform::TextArea* area = inJson ? output->txtJsonOutput() : output->txtPromptOutput();
        platform::TextArea* other = inJson ? output->txtPromptOutput() : output->txtJsonOutput();
        const Qt::Key away = inJson ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::Key back = inJson ? Qt::Key_Tab : Qt::Key_Backtab;

        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        const QTextCursor selected = Select(area, u"warrior"_s);
        // The word's rectangle is the union of the caret rectangles at the selection's start and
        // end.
        const QRect word = area->cursorRect(Collapsed(selected, selected.selectionStart()))
                               .united(area->cursorRect(Collapsed(selected, selected.selectionEnd())));
        const QColor highlight = area->palette().color(QPalette::Active, QPalette::Highlight);
        // The active highlight colour must appear somewhere in that rectangle while the area has
        // focus.
        QVERIFY(HasColour(area->viewport()->grab().toImage(), word, highlight));

        if (byMouse)
            QTest::mouseClick(other->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        else
            QTest::keyClick(area, away);
        QTRY_VERIFY(other->hasFocus());
        const QImage hidden = area->viewport()->grab().toImage();
        // Collapsing the selection and grabbing again gives the same image, which shows the
        // selection was not drawn without focus.
        area->setTextCursor(Collapsed(selected, selected.selectionEnd()));
        QCOMPARE(hidden, area->viewport()->grab().toImage());
        // The selection is restored so the return of focus can be checked against it.
        area->setTextCursor(selected);

        QTest::keyClick(other, back);
        QTRY_VERIFY(area->hasFocus());
        // The selection survives the round trip and is drawn again.
        QCOMPARE(area->textCursor().selectedText(), u"warrior"_s);
        QVERIFY(HasColour(area->viewport()->grab().toImage(), word, highlight));
    }

    // A focused area shows the ring a focused text field shows (the frame's two pixels); an area without the focus
    // shows none.
    void focusedAreaShowsTheFieldsRing() {
        winPrompt* output = winPrompt::instance();
        output->DisplayPrompt(u"Elf warrior"_s, u"{}"_s);
        QVERIFY(QTest::qWaitForWindowActive(output));
        // The field sits in the button row, between Copy JSON (ending at x 272) and Exit (starting
        // at x 760) at the opening size. It gives the reference ring.
        auto* field = new platform::TextField(output->contentArea());
        field->setGeometry(300, 572, 200, 26);
        field->show();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QList<QRgb> ring = TopEdge(field->grab().toImage());
        for (platform::TextArea* area : {output->txtPromptOutput(), output->txtJsonOutput()}) {
            // Before the area has focus, its top edge must differ from the focused field's ring.
            QVERIFY(TopEdge(area->grab().toImage()) != ring);
            area->setFocus();
            QTRY_VERIFY(area->hasFocus());
            QCOMPARE(TopEdge(area->grab().toImage()), ring);
        }
    }

private:
    static QTextCursor Select(QPlainTextEdit* area, const QString& word) {
        // When the word is found, the returned cursor selects its first occurrence, and that
        // cursor becomes the area's selection.
        QTextCursor cursor = area->document()->find(word);
        area->setTextCursor(cursor);
        return cursor;
    }
    // The cursor is taken by value, and setPosition moves its anchor too, so the caller's
    // selection is untouched and the copy has none.
    static QTextCursor Collapsed(QTextCursor cursor, int position) {
        cursor.setPosition(position);
        return cursor;
    }
    static bool HasColour(const QImage& image, const QRect& rect, const QColor& colour) {
        // Both bounds are inclusive, and pixels outside the image are skipped. The scan returns
        // true at the first exact colour match and false for an empty rectangle.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                    return true;
        return false;
    }
    // The two pixel rows of a frame at the middle of its top edge.
    static QList<QRgb> TopEdge(const QImage& image) {
        // The image must be at least one pixel wide and two pixels high for these reads.
        const int x = image.width() / 2;
        return {image.pixel(x, 0), image.pixel(x, 1)};
    }

    // Filled by the sink installed in init and checked in cleanup.
    QStringList messages;
};

// QTEST_MAIN creates the application object the clipboard and window tests need, then runs every
// slot above.
QTEST_MAIN(tst_Output)
#include "tst_output.moc"
