#include "form/Accessories.h"
#include "form/FormData.h"
#include "presets/PresetDocument.h"
#include "prompt/PrettyJson.h"
#include "text/Text.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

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

// What reading a preset gives: the values, or the failure's message.
struct Reading {
    std::optional<vesmira::PresetValues> values;
    std::string failure;
};

using Document = nlohmann::json;

const char* KindOf(const Document& value) {
    return value.is_object()    ? "an object"
           : value.is_array()   ? "an array"
           : value.is_string()  ? "a text"
           : value.is_boolean() ? "a boolean"
                                : "a number";
}

QString ReferenceText(const Document& value, const std::string& where) {
    if (value.is_string()) {
        return vesmira::TextFromUtf8(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_number() || value.is_boolean()) {
        return QString::fromStdString(value.dump());
    }
    throw vesmira::PresetError(where + " is " + KindOf(value) + ", not a text");
}

QString ReferenceMember(const Document& doc, const std::string& key) {
    const auto it = doc.find(key);
    return it == doc.end() ? QString() : ReferenceText(*it, "the value of \"" + key + '"');
}

// The same reading done the plain way, by building the whole document and looking keys up in it, to check
// the preset reader against; only for documents within the reader's nesting limit.
vesmira::PresetValues ReferenceRead(const QByteArray& bytes) {
    bool valid = false;
    QString text = vesmira::TextFromUtf8(bytes, &valid);
    if (!valid) {
        throw vesmira::PresetError("the file is not valid UTF-8 text");
    }
    // Byte-order marks count as blanks at the start.
    qsizetype start = 0;
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar::ByteOrderMark)) {
        ++start;
    }
    text = vesmira::Trim(text.mid(start));
    if (text.isEmpty()) {
        return {};
    }
    if (text.contains(QChar(0))) {
        throw vesmira::PresetError("the file is not valid JSON: NUL");
    }
    Document doc;
    try {
        doc = Document::parse(text.toStdString());
    } catch (const Document::exception& e) {
        throw vesmira::PresetError(std::string("the file is not valid JSON: ") + e.what());
    }
    if (doc.is_null()) {
        return {};
    }
    if (!doc.is_object()) {
        throw vesmira::PresetError(std::string("the preset is not a JSON object (it is ") + KindOf(doc) + ")");
    }
    vesmira::PresetValues values;
    for (std::size_t i = 0; i < vesmira::FieldCount; ++i) {
        values.fields[i] = ReferenceMember(doc, vesmira::FieldSet()[i].key.toStdString());
    }
    values.accessoriesCustom = ReferenceMember(doc, "accessoriesCustom");
    const auto it = doc.find("accessories");
    if (it == doc.end() || it->is_null() || (it->is_object() && it->empty())) {
        return values;
    }
    if (!it->is_array()) {
        const std::string kind = it->is_object() ? "an object with members" : KindOf(*it);
        throw vesmira::PresetError("\"accessories\" must be a list of names, not " + kind);
    }
    QStringList names;
    for (std::size_t i = 0; i < it->size(); ++i) {
        names.append(ReferenceText((*it)[i], "entry " + std::to_string(i + 1) + " of \"accessories\""));
    }
    // Kept: the boxes that the form ticks for these names, in the list's order.
    QList<int> ticked = vesmira::AccessoryIndicesToTick(vesmira::AccessoryList(), names);
    std::sort(ticked.begin(), ticked.end());
    for (const int index : ticked) {
        values.accessories.append(vesmira::AccessoryList().at(index));
    }
    return values;
}

template <typename Read> Reading Attempt(Read read) {
    try {
        return {read(), {}};
    } catch (const vesmira::PresetError& e) {
        return {std::nullopt, e.what()};
    }
}

bool IsSyntaxFailure(const std::string& failure) {
    return failure.rfind("the file is not valid JSON: ", 0) == 0;
}

} // namespace

// Any input may fail to load, but only with a PresetError; whatever loads must save and load back unchanged,
// and the reader must agree with a plainly parsed document: the same values, or a failure of the same kind
// (the same message where the JSON itself is valid). Any other exception escapes and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const Reading reading = Attempt([&bytes] { return vesmira::ParsePreset(bytes); });
    if (reading.values && vesmira::ParsePreset(vesmira::PresetBytes(*reading.values)) != *reading.values) {
        Fail("a loaded preset did not survive saving and loading");
    }
    if (reading.failure.find("deeper than") == std::string::npos) {
        const Reading reference = Attempt([&bytes] { return ReferenceRead(bytes); });
        if (reading.values != reference.values) {
            Fail("the reader and the parsed document give different values");
        }
        if (IsSyntaxFailure(reading.failure) != IsSyntaxFailure(reference.failure) ||
            (!IsSyntaxFailure(reading.failure) && reading.failure != reference.failure)) {
            Fail("the reader and the parsed document fail differently");
        }
    }

    // Every line of the re-indented text is indented to its depth, so its size grows with the square of the
    // nesting: 100,000 levels would make gigabytes. It only ever re-indents the program's own two-level
    // documents, so it is checked on small inputs only.
    constexpr std::size_t ReindentLimit = 4096;
    if (size <= ReindentLimit) {
        const QString text = QString::fromUtf8(bytes);
        const QString pretty = vesmira::PrettyJSON(text);
        if (!text.trimmed().isEmpty() && Stripped(pretty) != Stripped(text)) {
            Fail("the re-indenter changed more than blanks, tabs and line feeds");
        }
    }
    return 0;
}
