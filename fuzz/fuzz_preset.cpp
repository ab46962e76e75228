#include "presets/PresetDocument.h"
#include "prompt/PrettyJson.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_preset: %s\n", what);
    std::abort();
}

// Without blanks, tabs and line feeds the re-indented text must be the input itself: the re-indenter only
// inserts and drops those.
QString Stripped(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            result.append(c);
        }
    }
    return result;
}

} // namespace

// Any input may fail to load, but only with a PresetError; whatever loads must save and load back unchanged.
// Any other exception escapes and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    try {
        const vesmira::PresetValues values = vesmira::ParsePreset(bytes);
        if (vesmira::ParsePreset(vesmira::PresetBytes(values)) != values) {
            Fail("a loaded preset did not survive saving and loading");
        }
    } catch (const vesmira::PresetError&) {
    }

    const QString text = QString::fromUtf8(bytes);
    const QString pretty = vesmira::PrettyJSON(text);
    if (!text.trimmed().isEmpty() && Stripped(pretty) != Stripped(text)) {
        Fail("the re-indenter changed more than blanks, tabs and line feeds");
    }
    return 0;
}
