#include "platform/Controls.h"
#include "platform/SetProperties.h"

#include "support/SpellMarks.h"

#include <QTest>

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
        QTest::newRow("digits and signs end words")
            << int(On) << u"3D-rendered elf_warrior 4k Qwzrt9Elff"_s << QStringList{u"Qwzrt"_s, u"Elff"_s};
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

        platform::SetProperties(area, ControlDescription().add(u"AllowSpellChecking", false));
        QCOMPARE(SpellMarkedWords(area), QStringList());
    }
};

QTEST_MAIN(tst_TextArea)
#include "tst_textarea.moc"
