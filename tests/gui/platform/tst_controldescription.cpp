/*
 * Tests ControlDescription, a list of named settings built with add, turned into bytes by encode
 * and read back by decode. The tests check fixed byte examples, round trips of every value form,
 * the type each setting name fixes, and that bad bytes fail with PlatformError. Each encoded entry
 * is the name, a blank, then the value; whole numbers take eight bytes, and texts take a four-byte
 * count followed by UTF-8.
 */
#include "platform/ControlDescription.h"
#include "platform/Error.h"

#include <QTest>

using platform::ControlDescription;
using platform::PlatformError;
using namespace Qt::StringLiterals;

class tst_ControlDescription : public QObject {
    Q_OBJECT
private slots:
    void byteExamples_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Top 12") << u"Top"_s << QVariant::fromValue<qlonglong>(12)
                                << QByteArray::fromHex("546F70200C00000000000000");
        QTest::newRow("Text Style") << u"Text"_s << QVariant(u"Style"_s)
                                    << QByteArray::fromHex("5465787420050000005374796C65");
        // The name is spelled as text here, so the hex holds only the value: eight bytes even for
        // a value that fits in 32 bits.
        QTest::newRow("Index lowest 32-bit value") << u"Index"_s << QVariant::fromValue<qlonglong>(-2147483648LL)
                                                   << QByteArray("Index ") + QByteArray::fromHex("00000080FFFFFFFF");
        QTest::newRow("FontSize 14") << u"FontSize"_s << QVariant(14.0)
                                     << QByteArray("FontSize ") + QByteArray::fromHex("00006041");
    }
    void byteExamples() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, bytes);
        ControlDescription d;
        // add is overloaded per value form, so the QVariant's type picks the overload; anything
        // not a string or double goes in as a 64-bit integer.
        if (value.typeId() == QMetaType::QString)
            d.add(name, value.toString());
        else if (value.typeId() == QMetaType::Double)
            d.add(name, value.toDouble());
        else
            d.add(name, std::int64_t{value.toLongLong()});
        QCOMPARE(d.encode(), bytes);
        // decode must rebuild an equal description, not just accept the bytes.
        QCOMPARE(ControlDescription::decode(bytes), d);
    }

    void everyValueFormRoundTrips() {
        ControlDescription d;
        d.add(u"Name", u"txtPromptOutput")
            .add(u"Visible", true)
            .add(u"Bold", false)
            .add(u"Left", -7)
            .add(u"TabIndex", std::int64_t{1} << 40)
            .add(u"Text", u"Gr\u00fc\u00dfe \"x\"\n")
            .add(u"Tooltip", u"\uFEFFstarts with a byte-order mark")
            .add(u"FontSize", 12.5)
            .add(u"FontUnit", 3)
            .add(u"LineSpacing", 1.0)
            .add(u"LineHeight", -0.25);
        const QByteArray bytes = d.encode();
        const ControlDescription back = ControlDescription::decode(bytes);
        QCOMPARE(back, d);
        // Entries keep insertion order and count, so all eleven must come back with Name first.
        QCOMPARE(back.entries().size(), std::size_t{11});
        QCOMPARE(back.entries()[0].name, u"Name"_s);
        QCOMPARE(back.entries()[8].type(), platform::PropertyType::FontUnit);
        // Re-encoding the decoded copy gives the same bytes, so encoding depends only on the
        // entries and their order.
        QCOMPARE(back.encode(), bytes);
    }

    // The setting name fixes the value's type: a plain int for FontSize, LineHeight or FontUnit
    // takes that setting's form, while a wrong form, an unknown name or a repeated name throws
    // PlatformError.
    void valuesTakeTheFormTheirNameFixes() {
        ControlDescription d;
        d.add(u"FontSize", 14).add(u"LineHeight", 2).add(u"FontUnit", 1);
        QCOMPARE(d.entries()[0].type(), platform::PropertyType::FontSize);
        QCOMPARE(d.entries()[1].type(), platform::PropertyType::LineMeasure);
        QCOMPARE(d.entries()[2].type(), platform::PropertyType::FontUnit);
        QVERIFY_THROWS_EXCEPTION(PlatformError, ControlDescription().add(u"Visible", 1));
        QVERIFY_THROWS_EXCEPTION(PlatformError, ControlDescription().add(u"Left", true));
        QVERIFY_THROWS_EXCEPTION(PlatformError, ControlDescription().add(u"Colour", 1));
        // The first add of Top succeeds; only the repeat throws.
        QVERIFY_THROWS_EXCEPTION(PlatformError, ControlDescription().add(u"Top", 1).add(u"Top", 2));
    }

    // Each row breaks one rule of the format: the name's blank, its letters, a known name, the
    // value's length or range, valid UTF-8, or uniqueness.
    void malformedBytesFailClearly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("name without blank") << QByteArray("Top");
        QTest::newRow("empty name") << QByteArray(" ") + QByteArray(8, '\0');
        QTest::newRow("digit in name") << QByteArray("To9 ") + QByteArray(8, '\0');
        QTest::newRow("unknown setting") << QByteArray("Colour ") + QByteArray(8, '\0');
        QTest::newRow("whole number cut off") << QByteArray("Top ") + QByteArray(7, '\0');
        QTest::newRow("boolean missing") << QByteArray("Visible ");
        // A boolean is one byte, and only 0 and 1 are accepted.
        QTest::newRow("boolean not 0 or 1") << QByteArray("Visible \x02", 9);
        // The count runs far past the two bytes that follow, so decode must check it against the
        // remaining length.
        QTest::newRow("text count beyond the end") << QByteArray("Text ") + QByteArray::fromHex("FFFFFFFF") + "ab";
        QTest::newRow("text count cut off") << QByteArray("Text ") + QByteArray::fromHex("0500");
        QTest::newRow("text not UTF-8") << QByteArray("Text ") + QByteArray::fromHex("02000000C328");
        QTest::newRow("last character of a text cut off") << QByteArray::fromHex("4E616D652002000000E280");
        QTest::newRow("setting twice") << QByteArray("Visible \x01Visible \x01", 18);
        QTest::newRow("font size cut off") << QByteArray("FontSize ") + QByteArray::fromHex("0000");
    }
    void malformedBytesFailClearly() {
        QFETCH(QByteArray, bytes);
        try {
            ControlDescription::decode(bytes);
            QFAIL("decoding should have failed");
        } catch (const PlatformError& e) {
            // Every failure shares this message prefix, followed by the byte offset; only the
            // prefix is checked.
            QVERIFY(QString::fromUtf8(e.what()).startsWith(u"Malformed control description at byte "_s));
        }
    }

    // Zero bytes are a valid encoding of a description with no entries, not an error.
    void emptyBytesAreAnEmptyDescription() { QVERIFY(ControlDescription::decode({}).entries().empty()); }
};

QTEST_GUILESS_MAIN(tst_ControlDescription)
#include "tst_controldescription.moc"
