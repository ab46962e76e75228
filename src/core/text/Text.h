#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// The one trim, the one lower-case and the one line ending that every part of the program uses, so a
// text read in one place compares and joins the same way everywhere.
namespace vesmira {

inline const QString LineEnding = QStringLiteral("\n");

// Removes Unicode white space at both ends and nothing else.
inline QString Trim(const QString& s) {
    return s.trimmed();
}

// Locale-independent, so the same text lower-cases the same on every machine.
inline QString LowerCase(const QString& s) {
    return s.toLower();
}

// A user's text from its UTF-8 bytes, character for character. QString::fromUtf8 and fromStdString would
// drop a U+FEFF at the start as a byte-order mark, but inside a document it is part of the text. Stateless,
// so a character cut off at the end is malformed too; when valid is given, it tells whether the bytes were
// well-formed UTF-8.
inline QString TextFromUtf8(QByteArrayView utf8, bool* valid = nullptr) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(utf8);
    if (valid) {
        *valid = !decoder.hasError();
    }
    return text;
}

} // namespace vesmira
