/*
 * Tests the preset file format. PresetBytes writes a PresetValues as one line of compact JSON,
 * with every key in a fixed order. ParsePreset reads such bytes back, and when it cannot, it
 * throws PresetError with a reason meant for the user. The helpers With and Nested build the
 * values and the deeply nested inputs used in the data tables. The cases cover the exact bytes
 * written, lossless round trips, what the reader tolerates, how stored accessory names are matched
 * to the known boxes, and the failures: bad JSON, values of the wrong kind, bad UTF-8, nesting
 * past PresetMaxDepth, and how short and how precise the messages are.
 */
#include "form/Accessories.h"
#include "form/FormData.h"
#include "presets/PresetDocument.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vesmira::PresetValues;

// Registers PresetValues with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(vesmira::PresetValues)

namespace vesmira {
// Lets QCOMPARE show both documents when they differ.
char* toString(const PresetValues& values) {
    return qstrdup(PresetBytes(values).constData());
}
} // namespace vesmira

namespace {

// Field positions, as in the field order.
enum Field { Style = 0, Race = 1, Gender = 2, Age = 3, Face = 5, HairColor = 7, AttireHead = 12, Negative = 16 };

// Sets only the listed fields, by position, and leaves every other field at its default, so a row
// states just what it differs in. For example, Face writes fields[5].
PresetValues With(std::initializer_list<std::pair<Field, QString>> fields, const QString& custom = {},
                  const QStringList& accessories = {}) {
    PresetValues values;
    for (const auto& [field, text] : fields) {
        values.fields[field] = text;
    }
    values.accessoriesCustom = custom;
    values.accessories = accessories;
    return values;
}

// A member "key" whose value nests the given number of arrays (or objects) inside each other.
QByteArray Nested(const QByteArray& key, int levels, bool objects = false) {
    // Nested("extra", 2) gives "extra":[[1]], and with objects set it gives "extra":{"a":{"a":1}}.
    // Each level adds one to the depth the reader has to track.
    const QByteArray open = objects ? "{\"a\":" : "[";
    const QByteArray close = objects ? "}" : "]";
    return '"' + key + "\":" + open.repeated(levels) + "1" + close.repeated(levels);
}

} // namespace

class TestPresetDocument : public QObject {
    Q_OBJECT

private slots:
    // Every field key is written even when empty, in field order, followed by accessoriesCustom
    // and the accessories array, so the byte layout never varies.
    void bytesOfEmptyForm() {
        QCOMPARE(
            vesmira::PresetBytes(PresetValues()),
            QByteArray(
                "{\"style\":\"\",\"race\":\"\",\"gender\":\"\",\"age\":\"\",\"profession\":\"\",\"face\":\"\","
                "\"hairStyle\":\"\",\"hairColor\":\"\",\"eyeColor\":\"\",\"bodyPose\":\"\",\"handPose\":\"\","
                "\"attireGeneral\":\"\",\"attireHead\":\"\",\"footwear\":\"\",\"environment\":\"\",\"rendering\":\"\","
                "\"negative\":\"\",\"accessoriesCustom\":\"\",\"accessories\":[]}"));
    }

    void bytesOfFilledForm() {
        PresetValues values = With(
            {{Style, u"PVC \"toy\""_s}, {Face, u"a\\b"_s}, {Negative, u"No blur, no noise"_s}, {HairColor, u"Grün"_s}},
            u" Hat,, Cane "_s, {u"Ring"_s, u"Mask"_s});
        // Quotes and backslashes are escaped, while non-ASCII letters stay as raw UTF-8. The
        // custom text keeps its blanks and its doubled comma.
        const QByteArray bytes = vesmira::PresetBytes(values);
        QCOMPARE(
            bytes,
            QByteArray(
                "{\"style\":\"PVC \\\"toy\\\"\",\"race\":\"\",\"gender\":\"\",\"age\":\"\",\"profession\":\"\","
                "\"face\":\"a\\\\b\",\"hairStyle\":\"\",\"hairColor\":\"Grün\",\"eyeColor\":\"\",\"bodyPose\":\"\","
                "\"handPose\":\"\",\"attireGeneral\":\"\",\"attireHead\":\"\",\"footwear\":\"\","
                "\"environment\":\"\",\"rendering\":\"\",\"negative\":\"No blur, no noise\","
                "\"accessoriesCustom\":\" Hat,, Cane \",\"accessories\":[\"Ring\",\"Mask\"]}"));
        // Everything is written on a single line, with no indentation.
        QVERIFY(!bytes.contains('\n'));
    }

    // Each row must read back equal to what was written. This includes text that looks like JSON
    // structure, control characters, the whole accessory list, and a U+FEFF at the start of a
    // text, which is kept there.
    void roundTrip_data() {
        QTest::addColumn<PresetValues>("values");

        QTest::newRow("empty form") << PresetValues();
        QTest::newRow("quotes and backslashes") << With({{Style, u"say \"hi\" \\o/ \\\\"_s}, {Race, u"\\"_s}});
        QTest::newRow("non-ASCII letters") << With({{Gender, u"Женщина"_s}, {Face, u"笑顔 😀"_s}}, u"Écharpe"_s);
        QTest::newRow("commas, colons and braces") << With({{Negative, u"No blur, no noise: {none}"_s}});
        QTest::newRow("control characters") << With({{Age, u"line\nbreak\ttab"_s}}, u"\r"_s);
        QTest::newRow("custom text exactly as typed") << With({}, u"  Hat , ,Cane  "_s);
        QTest::newRow("all fourteen accessories") << With({}, {}, vesmira::AccessoryList());
        QTest::newRow("placeholder words are plain texts") << With({{Style, u"DEFAULT"_s}, {AttireHead, u"None"_s}});
        QTest::newRow("U+FEFF at the start of a text") << With({{Race, u"\uFEFFElf"_s}}, u"\uFEFFHat"_s, {u"Mask"_s});
    }

    void roundTrip() {
        QFETCH(PresetValues, values);
        // On a mismatch, the toString overload above prints both documents.
        QCOMPARE(vesmira::ParsePreset(vesmira::PresetBytes(values)), values);
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PresetValues>("expected");

        // Empty input, blank-only input, {} and a top-level null all read as the empty form rather
        // than failing.
        QTest::newRow("empty file") << QByteArray() << PresetValues();
        QTest::newRow("blanks and line breaks") << QByteArray(" \r\n\t ") << PresetValues();
        QTest::newRow("empty object") << QByteArray("{}") << PresetValues();
        QTest::newRow("top-level null") << QByteArray(" null ") << PresetValues();
        // A byte-order mark before the document is skipped, as are non-ASCII blanks after it and
        // marks mixed in among leading blanks.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"style\":\"Anime\"}")
                                         << With({{Style, u"Anime"_s}});
        QTest::newRow("non-ASCII blanks at the end")
            << QByteArray("{\"style\":\"Anime\"}\xC2\xA0\xE3\x80\x80") << With({{Style, u"Anime"_s}});
        QTest::newRow("byte-order marks among leading blanks")
            << QByteArray(" \xEF\xBB\xBF\t\xEF\xBB\xBF{\"style\":\"Anime\"}") << With({{Style, u"Anime"_s}});
        QTest::newRow("keys in another order")
            << QByteArray("{\"accessories\":[\"Ring\"],\"negative\":\"N\",\"accessoriesCustom\":\"c\",\"style\":\"S\"}")
            << With({{Style, u"S"_s}, {Negative, u"N"_s}}, u"c"_s, {u"Ring"_s});
        // Keys must match exactly: "Style" is an unknown key and is skipped, so only "style" sets
        // the field.
        QTest::newRow("unknown keys and other letter case ignored")
            << QByteArray("{\"version\":2,\"Style\":\"B\",\"style\":\"A\",\"extra\":{\"x\":[1]}}")
            << With({{Style, u"A"_s}});
        QTest::newRow("missing keys read as empty") << QByteArray("{\"race\":\"Elf\"}") << With({{Race, u"Elf"_s}});
        // A null for a field, for the custom text or for the list gives the empty value.
        QTest::newRow("nulls read as empty")
            << QByteArray("{\"style\":null,\"accessoriesCustom\":null,\"accessories\":null}") << PresetValues();
        // Scalars become their JSON text: 1.5 is read as the text "1.5", 42 as "42" and true as
        // "true".
        QTest::newRow("numbers and booleans as their JSON text")
            << QByteArray(
                   "{\"style\":1.5,\"race\":true,\"gender\":false,\"age\":42,\"face\":-3,\"accessoriesCustom\":0}")
            << With({{Style, u"1.5"_s}, {Race, u"true"_s}, {Gender, u"false"_s}, {Age, u"42"_s}, {Face, u"-3"_s}},
                    u"0"_s);
        QTest::newRow("texts kept untrimmed")
            << QByteArray("{\"style\":\"  Anime  \",\"accessoriesCustom\":\" a, ,b \"}")
            << With({{Style, u"  Anime  "_s}}, u" a, ,b "_s);
        QTest::newRow("escapes decoded") << QByteArray("{\"face\":\"\\\"\\\\\\u00e9\\n\"}")
                                         << With({{Face, u"\"\\é\n"_s}});
        // The mark is kept, so it is no blank around the name: it ticks no box.
        QTest::newRow("escaped U+FEFF at the start of a text")
            << QByteArray("{\"race\":\"\\ufeffElf\",\"accessories\":[\"\\uFEFFRing\"]}")
            << With({{Race, u"\uFEFFElf"_s}});
        // For a repeated key only the last value counts, so the earlier object for style and the
        // earlier bad accessories values are never checked against the type rules.
        QTest::newRow("a repeated key takes its last value")
            << QByteArray("{\"style\":{},\"style\":\"A\",\"accessories\":[\"Mask\",{}],\"accessories\":\"x\","
                          "\"accessories\":[\"Ring\"]}")
            << With({{Style, u"A"_s}}, {}, {u"Ring"_s});
        // Known names nested inside unknown members are ignored; only members of the top object
        // are read.
        QTest::newRow("known keys inside other values ignored")
            << QByteArray("{\"extra\":{\"style\":\"X\",\"accessories\":7},\"race\":\"R\",\"more\":[{\"face\":[]}]}")
            << With({{Race, u"R"_s}});
        // PresetMaxDepth - 1 levels inside the top object reach exactly the limit and are
        // accepted. The last failure row adds one more level.
        QTest::newRow("nesting at the limit in an unknown key")
            << "{" + Nested("extra", vesmira::PresetMaxDepth - 1) + ",\"style\":\"ok\"}" << With({{Style, u"ok"_s}});
        // An empty object for accessories reads as no accessories, while a non-empty object is an
        // error.
        QTest::newRow("accessories empty object") << QByteArray("{\"accessories\":{}}") << PresetValues();
        QTest::newRow("accessories empty array") << QByteArray("{\"accessories\":[]}") << PresetValues();
        // Only the boxes the names tick are kept, by their names in list order: each name trimmed of any
        // white space and compared ignoring letter case (K, the Kelvin sign, lower-cases to k).
        QTest::newRow("accessories keep the boxes their names tick")
            << "{\"accessories\":[\"ring\",\" MASK \",\"Hat\",\"Ring\",\"\",7,null,true,\"\xC2\xA0Gloves\xE3\x80\x80\","
               "\"BAC\xE2\x84\xAAPACK\",\"Scarf" +
                   QByteArray(60, ' ') + "\",\"Sunglasses and more\"]}"
            << With({}, {}, {u"Ring"_s, u"Backpack"_s, u"Gloves"_s, u"Scarf"_s, u"Mask"_s});
    }

    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(PresetValues, expected);
        QCOMPARE(vesmira::ParsePreset(bytes), expected);
    }

    // Stored names of mixed case, blanks, unknowns, repeats and non-texts tick Ring and Mask only.
    void storedNamesTickKnownAccessories() {
        // ParsePreset has already reduced the list to Ring and Mask, once each.
        // AccessoryIndicesToTick maps them to their positions 5 and 13 in AccessoryList.
        const PresetValues values =
            vesmira::ParsePreset("{\"accessories\":[\"ring\",\" MASK \",\"Hat\",\"Ring\",3,null,false]}");
        QCOMPARE(vesmira::AccessoryIndicesToTick(vesmira::AccessoryList(), values.accessories), (QList<int>{5, 13}));
    }

    void failures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messageParts");

        // Each row lists pieces the message must contain, not the whole text, so the wording
        // around those pieces may change.
        QTest::newRow("invalid JSON") << QByteArray("{\"style\":")
                                      << QStringList{u"not valid JSON"_s, u"parse error"_s};
        QTest::newRow("text after the document") << QByteArray("{} x") << QStringList{u"not valid JSON"_s};
        // The length 21 is passed so that the NUL and the bytes after it are kept; the plain
        // C-string constructor would stop at the NUL.
        QTest::newRow("NUL byte after the document")
            << QByteArray("{\"style\":\"A\"}\0garbage", 21) << QStringList{u"not valid JSON"_s, u"NUL"_s};
        // 1e400 is beyond the range of a double, and the reader reports it as invalid JSON rather
        // than reading it as infinity.
        QTest::newRow("number out of range") << QByteArray("{\"age\":1e400}") << QStringList{u"not valid JSON"_s};
        QTest::newRow("top-level array") << QByteArray("[]") << QStringList{u"not a JSON object"_s, u"array"_s};
        QTest::newRow("top-level string") << QByteArray("\"Ring\"") << QStringList{u"not a JSON object"_s};
        QTest::newRow("top-level number") << QByteArray("42") << QStringList{u"not a JSON object"_s};
        // A string, number, boolean or non-empty object for accessories is rejected, even though
        // an empty object is accepted.
        QTest::newRow("accessories a string")
            << QByteArray("{\"accessories\":\"Ring\"}") << QStringList{u"\"accessories\""_s, u"text"_s};
        QTest::newRow("accessories an empty string")
            << QByteArray("{\"accessories\":\"\"}") << QStringList{u"\"accessories\""_s};
        QTest::newRow("accessories a number") << QByteArray("{\"accessories\":3}") << QStringList{u"\"accessories\""_s};
        QTest::newRow("accessories a boolean")
            << QByteArray("{\"accessories\":true}") << QStringList{u"\"accessories\""_s};
        QTest::newRow("accessories a non-empty object")
            << QByteArray("{\"accessories\":{\"a\":\"Ring\"}}") << QStringList{u"\"accessories\""_s, u"object"_s};
        // Entries are counted from one, so the nested array in second place is entry 2. Scalar
        // entries such as 7 or null are skipped rather than treated as errors.
        QTest::newRow("accessories element an array")
            << QByteArray("{\"accessories\":[\"Ring\",[\"Mask\"]]}") << QStringList{u"entry 2"_s, u"\"accessories\""_s};
        // Only the last accessories list is checked: its array is entry 3, and the {} in the first
        // list is never reported.
        QTest::newRow("accessories repeated: entries counted in the list kept")
            << QByteArray("{\"accessories\":[\"Ring\",{}],\"accessories\":[\"Mask\",\"Ring\",[]]}")
            << QStringList{u"entry 3 of \"accessories\" is an array"_s};
        // Only the first bad entry is named. The 7 is allowed, so the array at entry 3 is reported
        // instead of the object at entry 5.
        QTest::newRow("several bad accessories entries: the first named")
            << QByteArray("{\"accessories\":[\"Ring\",7,[],\"Mask\",{}]}")
            << QStringList{u"entry 3 of \"accessories\" is an array"_s};
        QTest::newRow("accessories element an object")
            << QByteArray("{\"accessories\":[{}]}") << QStringList{u"\"accessories\""_s, u"object"_s};
        QTest::newRow("field holding an object")
            << QByteArray("{\"style\":\"ok\",\"face\":{}}") << QStringList{u"\"face\""_s, u"object"_s};
        QTest::newRow("field holding an array")
            << QByteArray("{\"negative\":[\"x\"]}") << QStringList{u"\"negative\""_s, u"array"_s};
        QTest::newRow("custom accessories holding an array")
            << QByteArray("{\"accessoriesCustom\":[]}") << QStringList{u"\"accessoriesCustom\""_s};
        // Bytes that are not UTF-8 are rejected anywhere in the file, inside strings too, as are
        // sequences cut off at the end and encoded surrogates.
        QTest::newRow("invalid UTF-8 byte") << QByteArray("\xFF{}") << QStringList{u"not valid UTF-8"_s};
        QTest::newRow("invalid UTF-8 inside a string")
            << QByteArray("{\"style\":\"\xC0\xAF\"}") << QStringList{u"not valid UTF-8"_s};
        QTest::newRow("UTF-8 cut off at the end") << QByteArray("{\"style\":\"\xC3") << QStringList{u"UTF-8"_s};
        QTest::newRow("encoded surrogate") << QByteArray("{\"style\":\"\xED\xA0\x80\"}") << QStringList{u"UTF-8"_s};

        // Deep enough to exhaust the stack of a reader that builds the value.
        constexpr int Deep = 100000;
        // All six rows give the same reason naming 256 levels, whether the deep value sits under a
        // known key, under an unknown key or at the top.
        const QStringList tooDeep{u"deeper than 256 levels"_s};
        QTest::newRow("arrays nested deeply in a known key")
            << "{" + Nested("style", Deep) + ",\"race\":\"ok\"}" << tooDeep;
        QTest::newRow("arrays nested deeply in an unknown key")
            << "{" + Nested("notes", Deep) + ",\"style\":\"ok\"}" << tooDeep;
        QTest::newRow("objects nested deeply in a known key")
            << "{" + Nested("accessories", Deep, true) + ",\"style\":\"ok\"}" << tooDeep;
        QTest::newRow("objects nested deeply in an unknown key")
            << "{" + Nested("notes", Deep, true) + ",\"style\":\"ok\"}" << tooDeep;
        QTest::newRow("arrays nested deeply at the top") << QByteArray(Deep, '[') << tooDeep;
        // PresetMaxDepth levels under the top object fail, so the top object itself counts as one
        // level.
        QTest::newRow("nesting one level beyond the limit")
            << "{" + Nested("extra", vesmira::PresetMaxDepth) + "}" << tooDeep;
    }

    // The test passes only when a PresetError is thrown. A normal return reaches QFAIL, and any
    // other exception type escapes the catch.
    void failures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messageParts);
        try {
            vesmira::ParsePreset(bytes);
            QFAIL("the preset was accepted");
        } catch (const vesmira::PresetError& e) {
            const QString message = QString::fromUtf8(e.what());
            for (const QString& part : messageParts) {
                QVERIFY2(message.contains(part), qPrintable(message));
            }
        }
    }

    // The reason goes into a message box: however large the bad token, it stays a few lines long.
    void hugeBadTokensGiveShortMessages_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("excerpt");
        // Both inputs are 5 MB, so the size check below shows the bad token is cut down to an
        // excerpt: "'..." followed by its last 40 characters.
        const QByteArray huge(5 * 1024 * 1024, 'a');
        QTest::newRow("unclosed 5 MB string")
            << QByteArray("{\"style\":\"") + huge << u"'..."_s + QString(40, u'a') + u"'";
        // The digits run into x, so the fault is found only after all 5 MB of them.
        QTest::newRow("5 MB number") << QByteArray("{\"age\":1") + QByteArray(5 * 1024 * 1024, '0') + "x}"
                                     << u"'..."_s + QString(40, u'0') + u"'";
    }
    void hugeBadTokensGiveShortMessages() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, excerpt);
        try {
            vesmira::ParsePreset(bytes);
            QFAIL("the preset was accepted");
        } catch (const vesmira::PresetError& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message stays under 300 characters whatever the size of the input.
            QVERIFY2(message.size() < 300, qPrintable(message.left(300)));
            QVERIFY2(message.contains(u"not valid JSON"_s), qPrintable(message));
            QVERIFY2(message.contains(excerpt), qPrintable(message));
        }
    }

    // The reason points at the fault: the end of a long token, where the parser stopped, and positions
    // counted over the file's bytes and lines.
    void messagesPointAtTheFault_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("part");

        // The excerpt keeps the end of the text up to where the parser stopped, 40 characters in
        // all: 36 a's followed by the quote, comma, blank and x.
        QTest::newRow("end of a long token kept")
            << "{\"style\":\"" + QByteArray(100, 'a') + "\", x}"
            << u"last read: '..."_s + QString(36, u'a') + u"\", x'; expected string literal"_s;
        // A token shorter than the cut gets no ellipsis, and the library's own expectation follows
        // the excerpt.
        QTest::newRow("the library's words after the token kept")
            << "{\"a\" \"" + QByteArray(30, 'x') << u"last read: '\""_s + QString(30, u'x') + u"'; expected ':'"_s;
        // The emoji is 4 bytes but counts as one character, and the cut keeps it whole. With the
        // 39 b's after it, the excerpt is 40 characters long.
        QTest::newRow("four-byte character at the cut")
            << "{\"style\":\"" + QByteArray(60, 'a') + "\xF0\x9F\x98\x80" + QByteArray(39, 'b')
            << u"last read: '...\U0001F600"_s + QString(39, u'b') + u"'";
        // The parser stops inside a multi-byte character. The excerpt leaves out the partial
        // character rather than show broken UTF-8, which leaves ''.
        QTest::newRow("quote ends before a character cut by the fault")
            << QByteArray("\xE2\x80\x8B{}") << u"invalid literal; last read: ''"_s;
        // Positions are counted from 1: three blanks plus the 11 bytes of {"style":"a put the NUL
        // at byte 15.
        QTest::newRow("NUL counted in bytes after blanks")
            << QByteArray("   {\"style\":\"a\0b\"}", 19) << u"a NUL character at byte 15"_s;
        // {"style":" takes 10 bytes and é takes 2 more, so the NUL is byte 13: the count is in
        // bytes, not characters.
        QTest::newRow("NUL counted in bytes after a non-ASCII letter")
            << QByteArray("{\"style\":\"\xC3\xA9\0\"}", 15) << u"a NUL character at byte 13"_s;
        QTest::newRow("lines and columns of the file")
            << QByteArray("\n\n  {\"style\":x}")
            << u"at line 3, column 12: syntax error while parsing value - invalid literal; last read: '\"style\":x'"_s;
        // Each non-ASCII blank counts as 2 bytes, so x is at column 14 rather than 12.
        QTest::newRow("columns count leading non-ASCII blanks in bytes")
            << QByteArray("\xC2\xA0\xC2\xA0{\"style\":x}") << u"at line 1, column 14: syntax error"_s;
        // The 3-byte mark is counted as well, so x is at column 13.
        QTest::newRow("columns count a byte-order mark")
            << QByteArray("\xEF\xBB\xBF{\"style\":x}") << u"at line 1, column 13: syntax error"_s;
    }
    void messagesPointAtTheFault() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, part);
        try {
            vesmira::ParsePreset(bytes);
            QFAIL("the preset was accepted");
        } catch (const vesmira::PresetError& e) {
            const QString message = QString::fromUtf8(e.what());
            // Every syntax fault starts with the same fixed prefix.
            QVERIFY2(message.startsWith(u"the file is not valid JSON: "_s), qPrintable(message));
            QVERIFY2(message.contains(part), qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(TestPresetDocument)
#include "tst_presetdocument.moc"
