#include "platform/Controls.h"
#include "platform/SetProperties.h"
#include "platform/SpellCheck.h"

#include "support/SpellMarks.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::ControlDescription;

namespace {

enum Setting { Absent, Off, On };

// A text area on screen, made with the given spell-checking setting and text.
struct Probe {
    QWidget window;
    platform::TextArea* area = new platform::TextArea(&window);

    Probe(Setting spelling, const QString& text) {
        window.resize(400, 120);
        ControlDescription d;
        d.add(u"Left", 10).add(u"Top", 10).add(u"Width", 380).add(u"Height", 100);
        if (spelling != Absent)
            d.add(u"AllowSpellChecking", spelling == On);
        d.add(u"Text", text);
        platform::SetProperties(area, d);
        window.show();
    }
};

// The font the drawing checks use: one with Hebrew and Arabic letters.
QFont TestFont() {
    return QFont(u"DejaVu Sans"_s, 11);
}

QImage Grab(platform::TextArea* area) {
    return area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool IsRed(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return c.red() - std::max(c.green(), c.blue()) > 40;
}

// A run of text of an area whose glyphs were found on screen, and whether it is to be marked.
struct Glyphs {
    QString text;
    QRect box;
    bool misspelt = false;
};

// Where a read-only area paints each run's glyphs: where it paints the run selected, whatever the direction (an
// editable area's text cursor would count as selected). An empty box means nothing was painted.
QList<QRect> GlyphBoxes(platform::TextArea* area, const QList<platform::TextRun>& runs) {
    const QImage plain = Grab(area);
    QList<QRect> boxes;
    for (const platform::TextRun& run : runs) {
        QTextCursor cursor(area->document());
        cursor.setPosition(static_cast<int>(run.start));
        cursor.setPosition(static_cast<int>(run.start + run.length), QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        const QImage selected = Grab(area);
        QRect box;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (selected.pixel(x, y) != plain.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
        boxes.append(box);
    }
    area->setTextCursor(QTextCursor(area->document()));
    return boxes;
}

// The number of lines the runs stand on.
qsizetype LineCount(const QList<Glyphs>& runs) {
    QSet<int> tops;
    for (const Glyphs& run : runs)
        tops << run.box.top();
    return tops.size();
}

// What is wrong with the marks drawn in the image, or nothing: each red pixel must lie below a misspelt run, and each
// misspelt run must have red below both its ends.
QString WrongMarks(const QImage& image, const QList<Glyphs>& runs) {
    QList<std::pair<bool, bool>> ends(runs.size());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!IsRed(image, x, y))
                continue;
            const auto under = std::find_if(runs.cbegin(), runs.cend(), [x, y](const Glyphs& run) {
                return x >= run.box.left() - 1 && x <= run.box.right() + 1 && y > run.box.center().y() &&
                       y <= run.box.bottom() + 2;
            });
            if (under == runs.cend() || !under->misspelt)
                return u"red at %1,%2 under %3"_s.arg(x).arg(y).arg(under == runs.cend() ? u"no word"_s : under->text);
            ends[under - runs.cbegin()].first |= x <= under->box.left() + 2;
            ends[under - runs.cbegin()].second |= x >= under->box.right() - 2;
        }
    for (qsizetype i = 0; i < runs.size(); ++i)
        if (runs[i].misspelt && ends[i] != std::pair(true, true))
            return u"%1 is not marked from end to end"_s.arg(runs[i].text);
    return {};
}

// The words of a text, as runs.
QList<platform::TextRun> Words(const QString& text) {
    static const QRegularExpression pattern(u"\\w+"_s, QRegularExpression::UseUnicodePropertiesOption);
    QList<platform::TextRun> words;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        words.append({match.capturedStart(), match.capturedLength()});
    return words;
}

} // namespace

class tst_TextArea : public QObject {
    Q_OBJECT
private slots:
    void marksMisspeltWords_data() {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("misspelt and correct words") << int(On) << u"Elff warrior"_s << QStringList{u"Elff"_s};
        QTest::newRow("setting off") << int(Off) << u"Elff warrior"_s << QStringList();
        QTest::newRow("setting absent") << int(Absent) << u"Elff warrior"_s << QStringList();
        QTest::newRow("placeholders in capitals")
            << int(On) << u"**DEFAULT** style of a **unspecified**"_s << QStringList();
        QTest::newRow("apostrophes inside a word only") << int(On) << u"don't can\u2019t 'Elff' Elff's dogs' Qwzrt"_s
                                                        << QStringList{u"Elff"_s, u"Elff's"_s, u"Qwzrt"_s};
        QTest::newRow("JSON keys as the dictionary judges them")
            << int(On) << u"{\n  \"hairStyle\": \"unspecified\",\n  \"attire\": {}\n}"_s << QStringList{u"hairStyle"_s};
        QTest::newRow("words with digits are not checked, signs end words")
            << int(On) << u"3D-rendered elf_warrior 4k Qwzrt9Elff 8k-Elff"_s << QStringList{u"Elff"_s};
        QTest::newRow("ordinals and numbers")
            << int(On) << u"19th century 2nd 4th 20th, in 2026 the 1th"_s << QStringList{};
        QTest::newRow("soft hyphens inside a word only")
            << int(On) << u"war\u00ADrior Elf\u00AD\u00ADf\u00AD \u00ADwarrior"_s << QStringList{u"Elf\u00AD\u00ADf"_s};
        QTest::newRow("combining marks belong to the word")
            << int(On) << u"warrior\u0301 Elffe\u0301n"_s << QStringList{u"warrior\u0301"_s, u"Elffe\u0301n"_s};
        QTest::newRow("letters beyond U+FFFF are letters")
            << int(On) << u"\U0001D400\U0001D401 warrior\U0001D41A"_s
            << QStringList{u"\U0001D400\U0001D401"_s, u"warrior\U0001D41A"_s};
        QTest::newRow("word too long for the dictionary")
            << int(On) << QString(120, u'q') + u" Elff"_s << QStringList{u"Elff"_s};
    }
    void marksMisspeltWords() {
        QFETCH(int, setting);
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        Probe probe(Setting(setting), text);
        QVERIFY(QTest::qWaitForWindowExposed(&probe.window));
        QCOMPARE(SpellMarkedWords(probe.area), marked);
    }

    void marksFollowEditsScrollingAndTheSetting() {
        Probe probe(On, u"Elff warrior"_s);
        platform::TextArea* area = probe.area;
        QVERIFY(QTest::qWaitForWindowExposed(&probe.window));
        QCOMPARE(SpellMarkedWords(area), QStringList{u"Elff"_s});

        // Mending a word removes its mark; a new misspelling gets one.
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(4);
        area->setTextCursor(cursor);
        QTest::keyClick(area, Qt::Key_Backspace);
        QCOMPARE(SpellMarkedWords(area), QStringList());
        QTest::keyClick(area, Qt::Key_End);
        QTest::keyClicks(area, u" Qwzrt"_s);
        QCOMPARE(SpellMarkedWords(area), QStringList{u"Qwzrt"_s});

        // Words out of sight are marked once scrolled into it, also deep inside one long line.
        const QString filler = u"fine words "_s.repeated(2000);
        area->setPlainText(u"fine words\n"_s.repeated(100) + filler + u"Orcc "_s + filler);
        QCOMPARE(SpellMarkedWords(area), QStringList{u"Orcc"_s});

        // Switching the setting off takes away the marks in sight.
        area->setPlainText(u"Elff warrior"_s);
        QCOMPARE(SpellMarkedWords(area), QStringList{u"Elff"_s});
        platform::SetProperties(area, ControlDescription().add(u"AllowSpellChecking", false));
        QCOMPARE(SpellMarkedWords(area), QStringList());
    }

    // What is drawn: a red wave below each misspelt word's glyphs, in text of either direction and on every line in
    // sight, nothing red under a correct word, nothing with the setting off.
    void drawsTheMarkBelowTheMisspeltWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("misspelt");
        // The lines the text takes on screen, so that misspelt words end lines and stand on later ones.
        QTest::addColumn<int>("lines");
        QTest::newRow("plain English") << u"Elff warrior"_s << QStringList{u"Elff"_s} << 1;
        QTest::newRow("English run in a Hebrew paragraph")
            << u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD wrold test speling"_s
            << QStringList{u"\u05E9\u05DC\u05D5\u05DD"_s, u"\u05E2\u05D5\u05DC\u05DD"_s, u"wrold"_s, u"speling"_s} << 1;
        QTest::newRow("Hebrew word in an English paragraph")
            << u"Elff warrior \u05E9\u05DC\u05D5\u05DD"_s << QStringList{u"Elff"_s, u"\u05E9\u05DC\u05D5\u05DD"_s} << 1;
        QTest::newRow("English run in an Arabic paragraph")
            << u"\u0645\u0631\u062D\u0628\u0627 wrold good speling fine erors"_s
            << QStringList{u"\u0645\u0631\u062D\u0628\u0627"_s, u"wrold"_s, u"speling"_s, u"erors"_s} << 1;
        QTest::newRow("second paragraph ending in an Arabic word")
            << u"Style: Elff\nNegative Prompt: blurry speling \u0645\u0631\u062D\u0628\u0627"_s
            << QStringList{u"Elff"_s, u"speling"_s, u"\u0645\u0631\u062D\u0628\u0627"_s} << 2;
        QTest::newRow("wrapped English paragraph")
            << u"a warrior of the forest wearing leather bootz speling an ancient castle wrold stands tall erors"_s
            << QStringList{u"bootz"_s, u"speling"_s, u"wrold"_s, u"erors"_s} << 2;
        QTest::newRow("wrapped Hebrew paragraph")
            << u"\u05E9\u05DC\u05D5\u05DD a warrior of the forest wearing leather bootz speling an ancient castle wrold stands tall erors \u05E2\u05D5\u05DC\u05DD"_s
            << QStringList{u"\u05E9\u05DC\u05D5\u05DD"_s,
                           u"\u05E2\u05D5\u05DC\u05DD"_s,
                           u"bootz"_s,
                           u"speling"_s,
                           u"wrold"_s,
                           u"erors"_s}
            << 3;
    }
    void drawsTheMarkBelowTheMisspeltWord() {
        QFETCH(QString, text);
        QFETCH(QStringList, misspelt);
        QFETCH(int, lines);
        Probe probe(On, text);
        platform::TextArea* area = probe.area;
        area->setFont(TestFont());
        area->setReadOnly(true);
        QVERIFY(QTest::qWaitForWindowExposed(&probe.window));
        const QImage marked = Grab(area);

        const QList<platform::TextRun> words = Words(text);
        const QList<QRect> boxes = GlyphBoxes(area, words);
        QList<Glyphs> glyphs;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString word = text.sliced(words[i].start, words[i].length);
            QVERIFY2(!boxes[i].isEmpty(), qPrintable(word));
            glyphs.append({word, boxes[i], misspelt.contains(word)});
        }
        QCOMPARE(LineCount(glyphs), lines);
        const QString wrong = WrongMarks(marked, glyphs);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        platform::SetProperties(area, ControlDescription().add(u"AllowSpellChecking", false));
        const QImage off = Grab(area);
        for (int y = 0; y < off.height(); ++y)
            for (int x = 0; x < off.width(); ++x)
                QVERIFY(!IsRed(off, x, y));
    }

    // While an input method composes, the paragraph's layout holds the pre-edit text at the composition point (past
    // the paragraph's end after a committed line feed). The pre-edit gets no wave; the paragraph's words keep theirs
    // under their own glyphs, on both sides of the pre-edit, a word it splits in two parts; the marks stay in document
    // positions.
    void marksStayUnderTheirWordsWhileComposing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QStringList>("misspelt");
        // The lines the paragraph's words stand on.
        QTest::addColumn<int>("lines");
        const QString phrase = u"of the ancient forest wearing leather boots under a golden evening sky "_s;
        QTest::newRow("one unit at the end")
            << u"warrior Elff"_s << 12 << QString() << u"s"_s << QStringList{u"Elff"_s} << 1;
        QTest::newRow("long composition at the end, wrapping")
            << u"Elff warrior"_s << 12 << QString() << u" "_s + phrase << QStringList{u"Elff"_s} << 1;
        QTest::newRow("composition in the middle, before a misspelt word")
            << u"Orcc warrior Elff stands"_s << 13 << QString() << u"tall "_s << QStringList{u"Orcc"_s, u"Elff"_s} << 1;
        QTest::newRow("long composition in the middle, wrapping misspelt words onto a later line")
            << u"Orcc warrior speling erors"_s << 13 << QString() << phrase
            << QStringList{u"Orcc"_s, u"speling"_s, u"erors"_s} << 2;
        QTest::newRow("composition inside a misspelt word")
            << u"warrior Elff"_s << 10 << QString() << u"x"_s << QStringList{u"Elff"_s} << 1;
        QTest::newRow("composition before the last letter of a misspelt word, at the paragraph's end")
            << u"warrior Elff"_s << 11 << QString() << u"x"_s << QStringList{u"Elff"_s} << 1;
        QTest::newRow("right-to-left composition in the middle")
            << u"Elff warrior speling"_s << 13 << QString() << u"\u05E9\u05DC\u05D5\u05DD "_s
            << QStringList{u"Elff"_s, u"speling"_s} << 1;
        QTest::newRow("right-to-left composition at the start, setting the paragraph's direction")
            << u"Elff warrior speling"_s << 0 << QString() << u"\u05E9\u05DC\u05D5\u05DD "_s
            << QStringList{u"Elff"_s, u"speling"_s} << 1;
        QTest::newRow("composition after a committed line feed, nothing misspelt")
            << u"warrior"_s << 7 << u"\n"_s << u"Orcc"_s << QStringList() << 1;
    }
    void marksStayUnderTheirWordsWhileComposing() {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, commit);
        QFETCH(QString, preedit);
        QFETCH(QStringList, misspelt);
        QFETCH(int, lines);
        Probe probe(On, text);
        platform::TextArea* area = probe.area;
        area->setFont(TestFont());
        QVERIFY(QTest::qWaitForWindowExposed(&probe.window));
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(at);
        area->setTextCursor(cursor);
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        QInputMethodEvent event(preedit, {{QInputMethodEvent::TextFormat, 0, int(preedit.size()), underline},
                                          {QInputMethodEvent::Cursor, int(preedit.size()), 1, {}}});
        event.setCommitString(commit);
        QCoreApplication::sendEvent(area, &event);

        // The paragraph that holds the pre-edit, and the text as laid out: the pre-edit inserted where it stands.
        QTextBlock composing = area->document()->firstBlock();
        while (composing.isValid() && composing.layout()->preeditAreaText().isEmpty())
            composing = composing.next();
        QVERIFY(composing.isValid());
        QCOMPARE(composing.layout()->preeditAreaText(), preedit);
        const qsizetype point = composing.position() + composing.layout()->preeditAreaPosition();
        const qsizetype paragraphEnd = composing.position() + composing.length() - 1;
        const QString document = area->toPlainText();
        QString laidOut = document.first(paragraphEnd).leftJustified(point);
        laidOut.insert(point, preedit);
        laidOut += document.sliced(paragraphEnd);
        const qsizetype shift = laidOut.size() - document.size();

        // The paragraph's words, cut at the composition point, and where a read-only area holding the text as laid
        // out paints their glyphs.
        Probe reference(Absent, laidOut);
        reference.area->setFont(TestFont());
        reference.area->setReadOnly(true);
        QVERIFY(QTest::qWaitForWindowExposed(&reference.window));
        QList<Glyphs> glyphs;
        QList<platform::TextRun> parts;
        for (const platform::TextRun& word : Words(document)) {
            const QString spelt = document.sliced(word.start, word.length);
            const qsizetype end = word.start + word.length;
            for (auto [from, to] :
                 {std::pair(word.start, std::min(end, point)), std::pair(std::max(word.start, point), end)})
                if (from < to) {
                    glyphs.append({document.sliced(from, to - from), {}, misspelt.contains(spelt)});
                    parts.append({from < point ? from : from + shift, to - from});
                }
        }
        const QList<QRect> boxes = GlyphBoxes(reference.area, parts);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            QVERIFY2(!boxes[i].isEmpty(), qPrintable(glyphs[i].text));
            glyphs[i].box = boxes[i];
        }
        QCOMPARE(LineCount(glyphs), lines);

        area->viewport()->repaint();
        const QImage marked = Grab(area);
        const QString wrong = WrongMarks(marked, glyphs);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(SpellMarkedWords(area), misspelt);
    }

    // The dictionary's answers are kept, but not for words it is not asked about, and not without bound.
    void cacheKeepsCheckedWordsWithinItsBudget() {
        QCOMPARE(platform::MisspeltWords(u"warrior"_s), QList<platform::TextRun>());
        const qsizetype before = platform::SpellCacheBytes();
        QVERIFY(before > 0);
        const QString token(150000, u'q');
        QCOMPARE(platform::MisspeltWords(token), QList<platform::TextRun>());
        QCOMPARE(platform::MisspeltWords(QString(token + u'x')), QList<platform::TextRun>());
        QCOMPARE(platform::SpellCacheBytes(), before);

        // A list of distinct words, long but checked, whose keys alone are more than the budget.
        QString list;
        const qsizetype count = platform::SpellCacheBudget / 180 + 1000;
        for (qsizetype i = 0; i < count; ++i) {
            QString word(90, u'q');
            for (qsizetype n = i, at = 0; n > 0; n /= 26, ++at)
                word[at] = QChar(u'a' + int(n % 26));
            list += word + u' ';
        }
        QCOMPARE(platform::MisspeltWords(list).size(), count);
        QVERIFY(platform::SpellCacheBytes() > 0);
        QVERIFY(platform::SpellCacheBytes() <= platform::SpellCacheBudget);
    }
};

QTEST_MAIN(tst_TextArea)
#include "tst_textarea.moc"
