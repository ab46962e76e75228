/*
 * Data-driven test of vesmira::JoinStrings. Each row gives a list, a separator and the expected
 * result, and joinStrings compares the join against it.
 */
#include "text/TextJoin.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTextJoin : public QObject {
    Q_OBJECT

private slots:
    void joinStrings_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");

        // An empty list yields an empty string whatever the separator; QCOMPARE treats null and
        // empty QStrings as equal, so either passes.
        QTest::newRow("empty list") << QStringList() << u", "_s << QString();
        QTest::newRow("empty list, empty separator") << QStringList() << QString() << QString();
        QTest::newRow("one item, no separator added") << QStringList{u"Ring"_s} << u", "_s << u"Ring"_s;
        QTest::newRow("separator only between items") << QStringList{u"a"_s, u"b"_s, u"c"_s} << u", "_s << u"a, b, c"_s;
        QTest::newRow("empty middle item keeps its place")
            << QStringList{u"a"_s, QString(), u"c"_s} << u", "_s << u"a, , c"_s;
        QTest::newRow("empty first and last items") << QStringList{QString(), u"b"_s, QString()} << u"-"_s << u"-b-"_s;
        // A separator goes between each pair of items, n items giving n-1 separators, so two empty
        // items leave exactly one ", ".
        QTest::newRow("two empty items") << QStringList{QString(), QString()} << u", "_s << u", "_s;
        // Three empty items give two separators, here "\n\n".
        QTest::newRow("three empty items") << QStringList{QString(), QString(), QString()} << u"\n"_s << u"\n\n"_s;
        QTest::newRow("empty separator concatenates")
            << QStringList{u"{"_s, u"\n"_s, u"  "_s} << QString() << u"{\n  "_s;
        // Leading and trailing blanks in items are kept as given.
        QTest::newRow("items not trimmed") << QStringList{u" a "_s, u" b"_s} << u","_s << u" a , b"_s;
    }

    void joinStrings() {
        QFETCH(QStringList, items);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(vesmira::JoinStrings(items, separator), expected);
    }
};

QTEST_GUILESS_MAIN(TestTextJoin)
#include "tst_textjoin.moc"
