#include "prompt/PrettyJson.h"

#include "text/Text.h"

namespace vesmira {

namespace {

void AppendSpaces(QString& out, qint64 n) {
    if (n > 0) {
        out.resize(out.size() + static_cast<qsizetype>(n), u' ');
    }
}

void AppendIndentedLineEnding(QString& out, qint64 depth) {
    out.append(LineEnding);
    AppendSpaces(out, 2 * depth);
}

} // namespace

QString RepeatSpace(qint64 n) {
    QString spaces;
    AppendSpaces(spaces, n);
    return spaces;
}

// One pass over the compact text, appending to one buffer, so even a document of megabytes is re-indented in
// linear time.
QString PrettyJSON(const QString& json) {
    if (Trim(json).isEmpty()) {
        return {};
    }

    QString out;
    // Compact input grows by line endings and indents; reserving twice its size avoids most regrowth.
    out.reserve(2 * json.size());

    bool inString = false;
    bool escaped = false;
    qint64 depth = 0;

    for (const QChar c : json) {
        if (!escaped && c == u'"') {
            inString = !inString;
        }
        if (inString) {
            out.append(c);
            escaped = !escaped && c == u'\\';
            continue;
        }
        switch (c.unicode()) {
        case u'{':
        case u'[':
            out.append(c);
            AppendIndentedLineEnding(out, depth + 1);
            ++depth;
            break;
        case u'}':
        case u']':
            depth = depth > 0 ? depth - 1 : 0;
            AppendIndentedLineEnding(out, depth);
            out.append(c);
            break;
        case u',':
            out.append(c);
            AppendIndentedLineEnding(out, depth);
            break;
        case u':':
            out.append(u": ");
            break;
        case u' ':
        case u'\t':
            break;
        default:
            // Copied as inside a string, so a stray backslash here also escapes the next character.
            out.append(c);
            escaped = !escaped && c == u'\\';
            break;
        }
    }
    return out;
}

} // namespace vesmira
