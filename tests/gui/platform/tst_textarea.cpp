#include "platform/Controls.h"
#include "platform/SetProperties.h"
#include "platform/SpellCheck.h"

#include "support/SpellMarks.h"

#include <QImage>
#include <QTest>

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

    // What is drawn: a red line below the misspelt word, nothing red under the correct one, nothing with the
    // setting off.
    void drawsTheMarkBelowTheMisspeltWord() {
        Probe probe(On, u"Elff warrior"_s);
        platform::TextArea* area = probe.area;
        QVERIFY(QTest::qWaitForWindowExposed(&probe.window));
        const auto redPixels = [area] {
            const QImage image = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QList<QPoint> red;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.red() - std::max(c.green(), c.blue()) > 40)
                        red << QPoint(x, y);
                }
            return red;
        };
        const auto at = [area](int position) {
            QTextCursor cursor(area->document());
            cursor.setPosition(position);
            return area->cursorRect(cursor);
        };
        const QRect misspelt = at(0).united(at(4)), correct = at(5).united(at(12));

        const QList<QPoint> red = redPixels();
        QVERIFY(!red.isEmpty());
        for (const QPoint& pixel : red) {
            QVERIFY2(pixel.x() >= misspelt.left() - 1 && pixel.x() <= misspelt.right() + 1 &&
                         pixel.y() > misspelt.center().y() && pixel.y() <= misspelt.bottom() + 2,
                     qPrintable(u"red at %1,%2"_s.arg(pixel.x()).arg(pixel.y())));
            QVERIFY(pixel.x() < correct.left());
        }
        // The line runs under the whole word.
        QVERIFY(std::any_of(red.cbegin(), red.cend(), [&](QPoint p) { return p.x() <= misspelt.left() + 2; }));
        QVERIFY(std::any_of(red.cbegin(), red.cend(), [&](QPoint p) { return p.x() >= misspelt.right() - 2; }));

        platform::SetProperties(area, ControlDescription().add(u"AllowSpellChecking", false));
        QCOMPARE(redPixels(), QList<QPoint>());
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
