/*
 * Checks the two file types FileTypeGroup1 declares. Before _Initialize there are none; after it
 * come Settings and then Text, each with fixed properties and each entered once in
 * DocumentTypeRegistry. init calls ResetForTesting before every test, and noTypesBeforeInitialize
 * shows that this reset also empties the registry, so no test sees another's types or entries.
 * Other cases check that a type joins the registry the first time toString is called, that the
 * dialog filter and default suffix are built from Name and Extensions, and that a second type with
 * the same name is not taken for the first.
 */
#include "presets/FileTypes.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vesmira::DocumentTypeRegistry;
using vesmira::FileType;
using vesmira::FileTypeGroup1;

class TestFileTypes : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function and before each data row, so each row also starts from
    // an empty group and registry.
    void init() { FileTypeGroup1::ResetForTesting(); }
    void cleanupTestCase() { FileTypeGroup1::ResetForTesting(); }

    // Settings and Text are null, and nothing is listed or registered, until _Initialize has run.
    void noTypesBeforeInitialize() {
        QCOMPARE(FileTypeGroup1::Settings(), nullptr);
        QCOMPARE(FileTypeGroup1::Text(), nullptr);
        QVERIFY(FileTypeGroup1::AllFileTypesForTesting().isEmpty());
        QVERIFY(DocumentTypeRegistry::instance().entries().isEmpty());
    }

    // One row per declared type. The settings flag picks which accessor declaredProperties reads,
    // and QString() columns are properties the type leaves unset.
    void declaredProperties_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QString>("macType");
        QTest::addColumn<QString>("macCreator");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("conformsTo");
        QTest::addColumn<QString>("uti");

        QTest::newRow("Settings") << true << u"Settings"_s << u".vsr"_s << QString() << QString() << QString()
                                  << QString() << u"com.dorvanesoftware.plinthor-Settings"_s;
        QTest::newRow("Text") << false << u"text/plain"_s << u".txt"_s << u"TEXT"_s << QString() << QString()
                              << u"public.data, public.content"_s << u"public.text"_s;
    }

    void declaredProperties() {
        QFETCH(bool, settings);
        // _Initialize is called inside each row because init has just reset the group. Imported is
        // checked to be true for both rows rather than taken from a column.
        FileTypeGroup1::_Initialize();
        const FileType* type = settings ? FileTypeGroup1::Settings() : FileTypeGroup1::Text();
        QVERIFY(type);

        QTEST(type->Name, "name");
        QTEST(type->Extensions, "extensions");
        QTEST(type->MacType, "macType");
        QTEST(type->MacCreator, "macCreator");
        QTEST(type->MIMEType, "mimeType");
        QVERIFY(type->Imported);
        QTEST(type->ConformsTo, "conformsTo");
        QTEST(type->UTI, "uti");
        // toString is compared against the name column, so a type's text form is its Name.
        QTEST(type->toString(), "name");
    }

    void initializeDeclaresSettingsThenText() {
        FileTypeGroup1::_Initialize();
        // The list order shows that Settings is declared before Text.
        QCOMPARE(FileTypeGroup1::AllFileTypesForTesting(),
                 (QList<const FileType*>{FileTypeGroup1::Settings(), FileTypeGroup1::Text()}));
        // Two calls to Settings give the same pointer, so the accessor hands back the declared
        // object each time.
        QCOMPARE(FileTypeGroup1::Settings(), FileTypeGroup1::Settings());

        // Both joined the registry while they were declared, with name, codes, extensions and identifier.
        const auto& entries = DocumentTypeRegistry::instance().entries();
        // Exactly two entries, so declaring the types added one entry each and nothing more.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].name, u"Settings"_s);
        QCOMPARE(entries[0].extensions, u".vsr"_s);
        QCOMPARE(entries[0].identifier, u"com.dorvanesoftware.plinthor-Settings"_s);
        QCOMPARE(entries[0].macType, QString());
        QCOMPARE(entries[0].macCreator, QString());
        QCOMPARE(entries[1].name, u"text/plain"_s);
        QCOMPARE(entries[1].macType, u"TEXT"_s);
        QCOMPARE(entries[1].identifier, u"public.text"_s);
    }

    // A second _Initialize must keep the first Settings object and add neither types nor registry
    // entries.
    void initializeTwiceChangesNothing() {
        FileTypeGroup1::_Initialize();
        FileType* settings = FileTypeGroup1::Settings();
        FileTypeGroup1::_Initialize();
        QCOMPARE(FileTypeGroup1::Settings(), settings);
        QCOMPARE(FileTypeGroup1::AllFileTypesForTesting().size(), 2);
        QCOMPARE(DocumentTypeRegistry::instance().entries().size(), 2);
    }

    // A save and then a load each filter their dialog by the type; it stays registered once.
    void dialogFilterRegistersOnce() {
        FileTypeGroup1::_Initialize();
        const FileType& settings = *FileTypeGroup1::Settings();
        // The filter is Name followed by the extension as a glob in parentheses. It is built
        // twice, once for the save and once for the load.
        QCOMPARE(vesmira::DialogFilter(settings), u"Settings (*.vsr)"_s);
        QCOMPARE(vesmira::DialogFilter(settings), u"Settings (*.vsr)"_s);
        // DefaultSuffix is the extension without its leading dot: ".vsr" gives "vsr".
        QCOMPARE(vesmira::DefaultSuffix(settings), u"vsr"_s);
        // Still two entries, so building a filter for an already registered type adds nothing.
        QCOMPARE(DocumentTypeRegistry::instance().entries().size(), 2);
    }

    // This test never calls _Initialize, and init has cleared the group, so the single entry
    // counted below can only be this local type, added by its first toString. The second call
    // leaves the count at one.
    void typeJoinsRegistryOnFirstTextForm() {
        FileType type;
        type.Name = u"Sketch"_s;
        type.Extensions = u".sk"_s;
        QVERIFY(!DocumentTypeRegistry::instance().contains(type));

        QCOMPARE(type.toString(), u"Sketch"_s);
        QVERIFY(DocumentTypeRegistry::instance().contains(type));
        QCOMPARE(type.toString(), u"Sketch"_s);
        QCOMPARE(DocumentTypeRegistry::instance().entries().size(), 1);

        // Another type of the same name is another type.
        FileType twin;
        twin.Name = u"Sketch"_s;
        // twin was never turned into text, so it is absent even though an entry with its name
        // exists.
        QVERIFY(!DocumentTypeRegistry::instance().contains(twin));
    }

    // With Extensions empty, the filter falls back to the match-all pattern (*) and there is no
    // default suffix.
    void dialogFilterWithoutExtension() {
        FileType type;
        type.Name = u"Anything"_s;
        QCOMPARE(vesmira::DialogFilter(type), u"Anything (*)"_s);
        QCOMPARE(vesmira::DefaultSuffix(type), QString());
    }
};

QTEST_GUILESS_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
