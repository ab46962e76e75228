/*
 * Tests RepeatSpace and PrettyJSON. PrettyJSON re-indents text character by character without
 * parsing it. It starts a new line after each opening bracket and each comma, and before each
 * closing bracket, indenting two blanks per level. It puts a blank after each colon and drops
 * blanks and tabs outside strings. Strings, found by their quotes and backslash escapes, pass
 * through unchanged. Malformed text follows the same rules, so the tables fix the output for
 * broken input as well as well-formed input.
 */
#include "prompt/PrettyJson.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPrettyJson : public QObject {
    Q_OBJECT

private slots:
    void repeatSpace_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("expected");

        // A count of zero or less gives an empty string.
        QTest::newRow("negative") << qint64(-5) << QString();
        QTest::newRow("zero") << qint64(0) << QString();
        QTest::newRow("one") << qint64(1) << u" "_s;
        QTest::newRow("six") << qint64(6) << u"      "_s;
    }

    void repeatSpace() {
        QFETCH(qint64, count);
        QFETCH(QString, expected);
        QCOMPARE(vesmira::RepeatSpace(count), expected);
    }

    void prettyJson_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // Blank input.
        QTest::newRow("empty") << QString() << QString();
        // Input made only of white space, line breaks included, gives an empty string, even though
        // line breaks around real content are copied.
        QTest::newRow("white space only") << u" \t\r\n "_s << QString();

        // Layout of well-formed input.
        QTest::newRow("empty object") << u"{}"_s << u"{\n  \n}"_s;
        // An empty bracket pair still gets a new line and an indent after the opening and a new
        // line before the closing, leaving a line of two blanks inside.
        QTest::newRow("empty array") << u"[]"_s << u"[\n  \n]"_s;
        QTest::newRow("empty array one level down") << u"{\"a\":[]}"_s << u"{\n  \"a\": [\n    \n  ]\n}"_s;
        QTest::newRow("flat object") << u"{\"a\":\"1\",\"b\":2}"_s << u"{\n  \"a\": \"1\",\n  \"b\": 2\n}"_s;
        QTest::newRow("nested objects and arrays")
            << u"{\"a\":{\"b\":[1,true]},\"c\":null}"_s
            << u"{\n  \"a\": {\n    \"b\": [\n      1,\n      true\n    ]\n  },\n  \"c\": null\n}"_s;
        // A comma that follows a closing bracket stays on that bracket's line, and the next line
        // starts only after it.
        QTest::newRow("comma after a closing bracket stays on its line")
            << u"[{},[]]"_s << u"[\n  {\n    \n  },\n  [\n    \n  ]\n]"_s;

        // Strings pass through untouched.
        QTest::newRow("structure characters inside a string")
            << u"{\"a\":\"{[,:]} \t x\"}"_s << u"{\n  \"a\": \"{[,:]} \t x\"\n}"_s;
        // Inside a string the backslash escapes the quote, so the string runs on through the comma
        // and the colon.
        QTest::newRow("escaped quote does not end the string")
            << u"{\"a\":\"x\\\",y:z\",\"b\":1}"_s << u"{\n  \"a\": \"x\\\",y:z\",\n  \"b\": 1\n}"_s;
        // The escaped backslash uses up the escape, so the next quote closes the string.
        QTest::newRow("escaped backslash ends the string")
            << u"{\"a\":\"x\\\\\",\"b\":1}"_s << u"{\n  \"a\": \"x\\\\\",\n  \"b\": 1\n}"_s;
        QTest::newRow("non-ASCII text and surrogate pairs") << u"{\"é\":\"😀,ü\"}"_s << u"{\n  \"é\": \"😀,ü\"\n}"_s;

        // Blanks and tabs between tokens are dropped; everything else is copied.
        QTest::newRow("blanks and tabs between tokens")
            << u"{ \"a\" :\t1 , \"b\" : [ 2 ] }"_s << u"{\n  \"a\": 1,\n  \"b\": [\n    2\n  ]\n}"_s;
        QTest::newRow("blanks around the text") << u"  {}\t "_s << u"{\n  \n}"_s;
        // Line breaks outside strings are copied, on top of the new lines the brackets produce.
        QTest::newRow("line breaks outside strings are copied") << u"\n{}\n"_s << u"\n{\n  \n}\n"_s;

        // Text that is not well-formed JSON follows the same rules.
        QTest::newRow("lone closing bracket") << u"}"_s << u"\n}"_s;
        // An extra closing bracket leaves the depth at zero, so what follows is indented as if
        // that bracket were not there.
        QTest::newRow("depth never below zero") << u"]{}"_s << u"\n]{\n  \n}"_s;
        QTest::newRow("more closing than opening brackets") << u"[]]"_s << u"[\n  \n]\n]"_s;
        QTest::newRow("ends with an opening bracket") << u"{\"a\":["_s << u"{\n  \"a\": [\n    "_s;
        QTest::newRow("string never closed") << u"{\"a\":\"b, c: d"_s << u"{\n  \"a\": \"b, c: d"_s;
        // With no brackets, the comma still starts a new line at depth zero. The blank between big
        // and world is dropped, and the colon still gets its blank.
        QTest::newRow("plain sentence") << u"Hello, big world: yes"_s << u"Hello,\nbigworld: yes"_s;
        // The escape flag works outside strings too: the backslash makes the quote literal, no
        // string starts, and so the comma breaks the line.
        QTest::newRow("backslash outside a string escapes the next quote") << u"\\\"a,b"_s << u"\\\"a,\nb"_s;
        // The comma still breaks the line while an escape is pending, and the escape carries past
        // it to the next quote.
        QTest::newRow("structure characters keep a pending escape") << u"\"a\"\\,\"b\""_s << u"\"a\"\\,\n\"b\""_s;
    }

    void prettyJson() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(vesmira::PrettyJSON(input), expected);
    }

    // Deep nesting indents two blanks per level and closes each bracket at its opening line's indent.
    void deepNesting() {
        // After the d-th [ comes a line of 2(d+1) blanks, and each ] starts its own line at 2d
        // blanks, so the outermost ] has no indent at all.
        constexpr int depth = 200;
        const QString input = QString(depth, u'[') + QString(depth, u']');
        const QString output = vesmira::PrettyJSON(input);

        QString expected;
        for (int d = 0; d < depth; ++d) {
            expected += u'[' + u"\n"_s + QString(2 * (d + 1), u' ');
        }
        for (int d = depth - 1; d >= 0; --d) {
            expected += u"\n"_s + QString(2 * d, u' ') + u']';
        }
        QCOMPARE(output, expected);
    }
};

QTEST_GUILESS_MAIN(TestPrettyJson)
#include "tst_prettyjson.moc"
