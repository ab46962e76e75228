#pragma once

#include <QString>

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

} // namespace vesmira
