/*
 * Declares the program's two file types once, adds each to a process-wide registry the first time
 * its name is read, and derives dialog filters and default suffixes from a type's extension text.
 * Types are told apart by a serial drawn at construction, not by their fields, so two types
 * sharing a name still get one entry each. Settings() and Text() return nullptr until _Initialize
 * has run.
 */
#include "presets/FileTypes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace vesmira {

namespace {

// Serials start at 1 and rise with each FileType built; the counter is never reset, so a type
// built after ResetForTesting still gets a new serial.
quint64 NextSerial() {
    static quint64 next = 0;
    return ++next;
}

// ".vsr" -> "vsr"; several extensions may be separated by semicolons, commas or blanks.
QStringList SuffixesOf(const FileType& type) {
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList suffixes;
    // ".vsr; .txt" gives "vsr" and "txt"; a lone "." is dropped, because nothing is left once its
    // dot is removed.
    for (const QString& piece : type.Extensions.split(separators, Qt::SkipEmptyParts)) {
        const QString suffix = piece.startsWith(u'.') ? piece.mid(1) : piece;
        if (!suffix.isEmpty()) {
            suffixes.append(suffix);
        }
    }
    return suffixes;
}

} // namespace

FileType::FileType() : pSerial(NextSerial()) {}

QString FileType::toString() const {
    DocumentTypeRegistry::instance().add(*this);
    return Name;
}

DocumentTypeRegistry& DocumentTypeRegistry::instance() {
    static DocumentTypeRegistry registry;
    return registry;
}

void DocumentTypeRegistry::add(const FileType& type) {
    if (contains(type)) {
        return;
    }
    // The entry holds the field values as they are at this moment; later edits to the type do not
    // reach it, since any later add returns early.
    pEntries.append({type.serial(), type.Name, type.MacCreator, type.MacType, type.Extensions, type.UTI});
}

bool DocumentTypeRegistry::contains(const FileType& type) const {
    return std::any_of(pEntries.cbegin(), pEntries.cend(),
                       [&type](const Entry& entry) { return entry.serial == type.serial(); });
}

std::unique_ptr<FileType> FileTypeGroup1::pSettings;
std::unique_ptr<FileType> FileTypeGroup1::pText;
QList<const FileType*> FileTypeGroup1::pAllFileTypes;

void FileTypeGroup1::_Initialize() {
    if (pSettings) {
        return;
    }

    pSettings = std::make_unique<FileType>();
    pSettings->Name = QStringLiteral("Settings");
    pSettings->Extensions = QStringLiteral(".vsr");
    pSettings->MacType = QString();
    pSettings->MacCreator = QString();
    pSettings->MIMEType = QString();
    pSettings->Imported = true;
    pSettings->ConformsTo = QString();
    pSettings->UTI = QStringLiteral("com.dorvanesoftware.plinthor-Settings");
    // Each type is listed and then registered by reading its name, so the list and the registry
    // both hold Settings before Text.
    pAllFileTypes.append(pSettings.get());
    (void)Settings()->toString();

    pText = std::make_unique<FileType>();
    pText->Name = QStringLiteral("text/plain");
    pText->Extensions = QStringLiteral(".txt");
    pText->MacType = QStringLiteral("TEXT");
    pText->MacCreator = QString();
    pText->MIMEType = QString();
    pText->Imported = true;
    pText->ConformsTo = QStringLiteral("public.data, public.content");
    pText->UTI = QStringLiteral("public.text");
    pAllFileTypes.append(pText.get());
    (void)Text()->toString();
}

FileType* FileTypeGroup1::Settings() {
    return pSettings.get();
}

FileType* FileTypeGroup1::Text() {
    return pText.get();
}

QList<const FileType*> FileTypeGroup1::AllFileTypesForTesting() {
    return pAllFileTypes;
}

void FileTypeGroup1::ResetForTesting() {
    pAllFileTypes.clear();
    pText.reset();
    pSettings.reset();
    DocumentTypeRegistry::instance().ClearForTesting();
}

QString DialogFilter(const FileType& type) {
    const QString name = type.toString();
    QStringList patterns;
    for (const QString& suffix : SuffixesOf(type)) {
        patterns.append(QStringLiteral("*.") + suffix);
    }
    // A type whose Extensions gives no suffix, for instance one holding only separators, gets the
    // catch-all pattern, as in "Name (*)".
    if (patterns.isEmpty()) {
        patterns.append(QStringLiteral("*"));
    }
    return name % u" (" % patterns.join(u' ') % u')';
}

QString DefaultSuffix(const FileType& type) {
    const QStringList suffixes = SuffixesOf(type);
    return suffixes.isEmpty() ? QString() : suffixes.first();
}

} // namespace vesmira
