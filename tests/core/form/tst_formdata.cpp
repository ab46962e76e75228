/*
 * Checks the core's form data with Qt Test, running without a GUI application. Fixed tables pin
 * FieldSet's seventeen field keys and combo names in order, each field's option count and their
 * total, and chosen options by field index and position. One test requires every option to be
 * non-empty, already trimmed and unique in its list. The data-driven tests then fix the rules of
 * AccessoriesSummary and AccessoryIndicesToTick, one row per case, with each row's columns fetched
 * by the test slot of the same name.
 */
#include "form/Accessories.h"
#include "form/FormData.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using vesmira::FieldSet;

class TestFormData : public QObject {
    Q_OBJECT

private slots:
    void fieldKeysAndComboNames() {
        const QStringList keys{u"style"_s,     u"race"_s,          u"gender"_s,     u"age"_s,      u"profession"_s,
                               u"face"_s,      u"hairStyle"_s,     u"hairColor"_s,  u"eyeColor"_s, u"bodyPose"_s,
                               u"handPose"_s,  u"attireGeneral"_s, u"attireHead"_s, u"footwear"_s, u"environment"_s,
                               u"rendering"_s, u"negative"_s};
        const QStringList combos{u"cmbStyle"_s,      u"cmbRace"_s,     u"cmbGender"_s,      u"cmbAge"_s,
                                 u"cmbProfession"_s, u"cmbFace"_s,     u"cmbHairStyle"_s,   u"cmbHairColor"_s,
                                 u"cmbEyeColor"_s,   u"cmbBodyPose"_s, u"cmbHandPose"_s,    u"cmbAttireGeneral"_s,
                                 u"cmbAttireHead"_s, u"cmbFootwear"_s, u"cmbEnvironment"_s, u"cmbRendering"_s,
                                 u"cmbNegative"_s};
        QStringList actualKeys;
        QStringList actualCombos;
        // The order of FieldSet is the field index the other tests use: 0 is style, 2 gender, 15
        // rendering, 16 negative.
        for (const auto& field : FieldSet()) {
            actualKeys.append(field.key);
            actualCombos.append(field.comboName);
        }
        QCOMPARE(actualKeys, keys);
        QCOMPARE(actualCombos, combos);
    }

    void optionCounts_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("count");
        // One count per field in FieldSet order; they add up to 179 (18 + 14 + 2 + ... + 10), the
        // total that optionTotal checks.
        const int counts[] = {18, 14, 2, 4, 30, 8, 7, 7, 5, 4, 5, 15, 10, 10, 15, 15, 10};
        for (int i = 0; i < 17; ++i) {
            // Each row is named after its field's key, so a failure names the field; the loop
            // bound 17 matches the length of counts.
            QTest::newRow(qPrintable(FieldSet()[i].key)) << i << counts[i];
        }
    }

    void optionCounts() {
        QFETCH(int, field);
        QFETCH(int, count);
        QCOMPARE(FieldSet()[field].options.size(), count);
    }

    void optionTotal() {
        qsizetype total = 0;
        for (const auto& field : FieldSet()) {
            total += field.options.size();
        }
        QCOMPARE(total, 179);
    }

    // Every suggestion is a usable field text as it stands: not empty, not padded, not repeated in its list.
    void optionsAreCleanTexts() {
        for (const auto& field : FieldSet()) {
            // Building a set drops repeats, so equal sizes mean no option appears twice in its
            // field.
            QCOMPARE(QSet<QString>(field.options.cbegin(), field.options.cend()).size(), field.options.size());
            for (const QString& option : field.options) {
                // A failure message names the field key and the offending option.
                QVERIFY2(!option.isEmpty() && option.trimmed() == option, qPrintable(field.key + u": "_s + option));
            }
        }
    }

    void optionsByPosition_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");

        // Positions are zero-based; the rows keep options with lower case, a missing apostrophe, a
        // slash or commas exactly as listed.
        QTest::newRow("style first") << 0 << 0 << u"3D Pixar"_s;
        QTest::newRow("style in small letters") << 0 << 12 << u"hyper-realistic"_s;
        QTest::newRow("style without apostrophe") << 0 << 14 << u"Childrens Book"_s;
        QTest::newRow("style last") << 0 << 17 << u"Surreal dreamlike"_s;
        QTest::newRow("gender first") << 2 << 0 << u"Male"_s;
        QTest::newRow("gender second") << 2 << 1 << u"Female"_s;
        QTest::newRow("race third") << 1 << 2 << u"Black"_s;
        QTest::newRow("race last") << 1 << 13 << u"Robot/Android"_s;
        QTest::newRow("profession 15th") << 4 << 14 << u"Scientist (futuristic)"_s;
        QTest::newRow("profession last") << 4 << 29 << u"Monk"_s;
        QTest::newRow("hair colour first") << 7 << 0 << u"Black"_s;
        QTest::newRow("hand pose with slash") << 10 << 3 << u"Hand holding a cup/tea"_s;
        QTest::newRow("head outfit first") << 12 << 0 << u"None"_s;
        QTest::newRow("environment last") << 14 << 14 << u"Festival crowd"_s;
        QTest::newRow("rendering first") << 15 << 0 << u"DEFAULT"_s;
        QTest::newRow("rendering with comma") << 15 << 1 << u"High detail, global illumination"_s;
        QTest::newRow("rendering last") << 15 << 14 << u"Toy-like gloss finish"_s;
        QTest::newRow("negative first") << 16 << 0 << u"DEFAULT"_s;
        QTest::newRow("negative with commas") << 16 << 1 << u"No blur, no noise, no artifacts"_s;
        QTest::newRow("negative last") << 16 << 9 << u"No soft textures"_s;
    }

    void optionsByPosition() {
        QFETCH(int, field);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(FieldSet()[field].options.at(position), expected);
    }

    void accessoryList() {
        // Order matters: the AccessoryIndicesToTick rows below give indices into this list, Ring
        // being 5 and Watch 6.
        QCOMPARE(vesmira::AccessoryList(),
                 (QStringList{u"Spectacles"_s, u"Sunglasses"_s, u"Earrings"_s, u"Necklace"_s, u"Bracelet"_s, u"Ring"_s,
                              u"Watch"_s, u"Backpack"_s, u"Belt"_s, u"Gloves"_s, u"Scarf"_s, u"Piercings"_s,
                              u"Headphones"_s, u"Mask"_s}));
    }

    void accessoriesSummary_data() {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("custom");
        QTest::addColumn<QString>("expected");

        // Ticked names come first, then the custom text split at commas, each item trimmed and
        // empty ones dropped, joined with ", " and cut to three items; nothing left gives an empty
        // result.
        QTest::newRow("nothing ticked or typed") << QStringList() << QString() << QString();
        QTest::newRow("custom text blank") << QStringList() << u"   "_s << QString();
        QTest::newRow("custom text only commas and blanks") << QStringList() << u" , ,, "_s << QString();
        QTest::newRow("only Ring ticked") << QStringList{u"Ring"_s} << QString() << u"Ring"_s;
        // Four ticked already pass the limit of three, so Mask and the typed Hat are both left
        // out.
        QTest::newRow("four ticked: first three, typed left out")
            << QStringList{u"Spectacles"_s, u"Ring"_s, u"Watch"_s, u"Mask"_s} << u"Hat"_s
            << u"Spectacles, Ring, Watch"_s;
        // One ticked plus four typed: Watch takes the first place, Hat and Cane fill the other
        // two, and Pipe and Bag are dropped.
        QTest::newRow("one ticked and four typed")
            << QStringList{u"Watch"_s} << u"Hat, Cane, Pipe, Bag"_s << u"Watch, Hat, Cane"_s;
        QTest::newRow("five typed") << QStringList() << u"a,b,c,d,e"_s << u"a, b, c"_s;
        QTest::newRow("leading, trailing and doubled commas") << QStringList() << u",Hat,,Cane,"_s << u"Hat, Cane"_s;
        QTest::newRow("blanks around items trimmed, inner blanks kept")
            << QStringList() << u"  top hat  ,\t cane "_s << u"top hat, cane"_s;
        // Only commas separate items; semicolons and inner blanks stay in the item.
        QTest::newRow("semicolons and blanks do not separate")
            << QStringList() << u"Hat; Cane Pipe"_s << u"Hat; Cane Pipe"_s;
        // No repeats are removed and no case is changed: a ticked Ring and a typed Ring give both.
        QTest::newRow("ticked and typed repeat both stay") << QStringList{u"Ring"_s} << u"Ring"_s << u"Ring, Ring"_s;
        QTest::newRow("typed letter case kept") << QStringList() << u"ring"_s << u"ring"_s;
        QTest::newRow("quotes and asterisks kept")
            << QStringList() << u"\"gold\" **chain**"_s << u"\"gold\" **chain**"_s;
        // Ticked captions are trimmed too, not only typed items.
        QTest::newRow("caption trimmed") << QStringList{u" Ring "_s} << QString() << u"Ring"_s;
    }

    void accessoriesSummary() {
        QFETCH(QStringList, ticked);
        QFETCH(QString, custom);
        QFETCH(QString, expected);
        QCOMPARE(vesmira::AccessoriesSummary(ticked, custom), expected);
    }

    void accessoryIndicesToTick_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("expected");

        const QStringList list = vesmira::AccessoryList();
        // Names are trimmed and matched to the captions without regard to letter case, non-ASCII
        // letters included. Each caption index appears at most once, in the order of the names,
        // and names matching no caption are ignored.
        QTest::newRow("no names") << list << QStringList() << QList<int>();
        QTest::newRow("ring in small letters with blanks, WATCH in capitals")
            << list << QStringList{u"  ring "_s, u"WATCH"_s} << QList<int>{5, 6};
        QTest::newRow("Ring twice in two cases") << list << QStringList{u"Ring"_s, u"ring"_s} << QList<int>{5};
        QTest::newRow("empty, blank and unknown names")
            << list << QStringList{QString(), u"   "_s, u"Hat"_s} << QList<int>();
        QTest::newRow("plural, split word and comma pair")
            << list << QStringList{u"Rings"_s, u"Sun glasses"_s, u"Ring, Watch"_s} << QList<int>();
        // Unlike the summary there is no limit of three: four names give four indices, ordered by
        // the names rather than the list, so Mask's 13 comes first.
        QTest::newRow("more than three, in order of the names")
            << list << QStringList{u"Mask"_s, u"Spectacles"_s, u"Belt"_s, u"Scarf"_s} << QList<int>{13, 0, 8, 10};
        QTest::newRow("all fourteen") << list << list << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("captions with blanks")
            << QStringList{u" Ring "_s, u"Watch"_s} << QStringList{u"ring"_s} << QList<int>{0};
        // With two captions equal apart from case, only the first index, 0, is returned.
        QTest::newRow("first equal caption wins")
            << QStringList{u"Ring"_s, u"RING"_s} << QStringList{u"rInG"_s} << QList<int>{0};
        QTest::newRow("non-ASCII letters lower-cased")
            << QStringList{u"Écharpe"_s} << QStringList{u"ÉCHARPE"_s} << QList<int>{0};
        // With no captions nothing can match, whatever the names.
        QTest::newRow("no captions") << QStringList() << QStringList{u"Ring"_s} << QList<int>();
    }

    void accessoryIndicesToTick() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, expected);
        QCOMPARE(vesmira::AccessoryIndicesToTick(captions, names), expected);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the moc include below supplies the
// meta-object that TestFormData's Q_OBJECT needs, the class being declared in this source.
QTEST_GUILESS_MAIN(TestFormData)
#include "tst_formdata.moc"
