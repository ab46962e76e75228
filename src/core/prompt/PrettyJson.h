#pragma once

#include <QString>

namespace vesmira {

// n blanks; the empty text for n <= 0.
QString RepeatSpace(qint64 n);

// Lays compact JSON text out for reading: a line break after each opening bracket and comma, a closing
// bracket on a line of its own, two blanks of indent per level, ": " after a colon, blanks and tabs
// between tokens dropped, strings copied untouched. It only tracks strings and nesting, never parses,
// so any text is accepted (brackets left open stay open). Blank input gives the empty text.
QString PrettyJSON(const QString& json);

} // namespace vesmira
