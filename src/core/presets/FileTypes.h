#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace vesmira {

// A document type the program's file dialogs offer. Not copyable: a type is known by its identity, and
// the first time it is turned into text it joins the DocumentTypeRegistry, once only.
class FileType {
public:
    FileType();
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;

    QString Name;
    QString Extensions; // with the leading dot, ".vsr"
    QString MacType;    // four-character type code
    QString MacCreator; // four-character creator code
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo; // identifiers separated by ", "
    QString UTI;

    // The type's text form, its name; registers the type on first use.
    QString toString() const;

    quint64 serial() const { return pSerial; }

private:
    quint64 pSerial;
};

// The document types the program has declared, in order of first use.
class DocumentTypeRegistry {
public:
    struct Entry {
        quint64 serial = 0;
        QString name;
        QString macCreator;
        QString macType;
        QString extensions;
        QString identifier;
    };

    static DocumentTypeRegistry& instance();

    // Adds the type unless it is there already.
    void add(const FileType& type);
    bool contains(const FileType& type) const;
    const QList<Entry>& entries() const { return pEntries; }

    // Test-only: forget every type, so each test starts from an empty registry.
    void ClearForTesting() { pEntries.clear(); }

private:
    QList<Entry> pEntries;
};

// The program's file types, declared once at start-up and kept for the whole run.
class FileTypeGroup1 {
public:
    FileTypeGroup1() = delete;

    // Declares Settings and then Text and registers both. Later calls do nothing.
    static void _Initialize();

    // The preset file type, or nullptr before _Initialize.
    static FileType* Settings();
    // A plain-text type, declared for completeness; or nullptr before _Initialize.
    static FileType* Text();

    // Test-only: the declared types in declaration order.
    static QList<const FileType*> AllFileTypesForTesting();
    // Test-only: back to the state before start-up, registry included, so _Initialize can run again.
    static void ResetForTesting();

private:
    static std::unique_ptr<FileType> pSettings;
    static std::unique_ptr<FileType> pText;
    static QList<const FileType*> pAllFileTypes;
};

// The file dialogs' filter for a type, "Settings (*.vsr)". Takes the type's text form, so it registers it.
QString DialogFilter(const FileType& type);

// The extension a dialog adds to a name typed without one, "vsr".
QString DefaultSuffix(const FileType& type);

} // namespace vesmira
