#include "presets/PresetDocument.h"

#include "text/Text.h"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <string>

namespace vesmira {

using namespace Qt::StringLiterals;

namespace {

using Json = nlohmann::ordered_json;

const std::string AccessoriesCustomKey = "accessoriesCustom";
const std::string AccessoriesKey = "accessories";

std::string Quoted(const std::string& key) {
    return '"' + key + '"';
}

const char* KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::null:
        return "null";
    default:
        return "not a plain value";
    }
}

// A text as it is (not trimmed), null as "", a number or boolean as its JSON text ("42", "1.5", "true").
// Anything else has no text form; where names the value in the message.
QString TextOf(const Json& value, const std::string& where) {
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_number() || value.is_boolean()) {
        return QString::fromStdString(value.dump());
    }
    throw PresetError(where + " is " + KindOf(value) + ", not a text");
}

QString MemberText(const Json& doc, const std::string& key) {
    const auto it = doc.find(key);
    return it == doc.end() ? QString() : TextOf(*it, "the value of " + Quoted(key));
}

QStringList AccessoryNames(const Json& doc) {
    const auto it = doc.find(AccessoriesKey);
    if (it == doc.end() || it->is_null()) {
        return {};
    }
    const Json& value = *it;
    // Some presets store an empty object, rather than an empty array, when nothing is ticked.
    if (value.is_object() && value.empty()) {
        return {};
    }
    if (!value.is_array()) {
        const std::string kind = value.is_object() ? "an object with members" : KindOf(value);
        throw PresetError(Quoted(AccessoriesKey) + " must be a list of names, not " + kind);
    }
    QStringList names;
    names.reserve(static_cast<qsizetype>(value.size()));
    for (std::size_t i = 0; i < value.size(); ++i) {
        names.append(TextOf(value[i], "entry " + std::to_string(i + 1) + " of " + Quoted(AccessoriesKey)));
    }
    return names;
}

// The parser quotes the whole offending token, which can be megabytes long: keep its start only, so the
// reason stays readable in a message box.
QString ShortenQuotedToken(const QString& message) {
    constexpr qsizetype Excerpt = 40;
    const qsizetype open = message.indexOf(u'\'');
    const qsizetype close = message.lastIndexOf(u'\'');
    if (open < 0 || close - open - 1 <= Excerpt) {
        return message;
    }
    qsizetype cut = open + 1 + Excerpt;
    if (message.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return message.left(cut) % u"..." % message.mid(close);
}

QString NotValidJson(const QString& reason) {
    return u"the file is not valid JSON: " % reason;
}

Json ParseDocument(const QByteArray& bytes) {
    // Stateless, so a sequence cut off at the end counts as malformed too; a leading byte-order mark
    // is dropped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = Trim(decoder(bytes));
    if (decoder.hasError()) {
        throw PresetError("the file is not valid UTF-8 text");
    }
    if (text.isEmpty()) {
        return Json::object();
    }
    // The parser takes a NUL character for the end of its input and would ignore everything after it.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        throw PresetError(NotValidJson(u"a NUL character at position %1"_s.arg(nul + 1)).toStdString());
    }
    try {
        return Json::parse(text.toStdString());
    } catch (const Json::exception& e) {
        throw PresetError(NotValidJson(ShortenQuotedToken(QString::fromUtf8(e.what()))).toStdString());
    }
}

} // namespace

QByteArray PresetBytes(const PresetValues& values) {
    Json doc = Json::object();
    const auto& fieldSet = FieldSet();
    for (std::size_t i = 0; i < fieldSet.size(); ++i) {
        doc[fieldSet[i].key.toStdString()] = values.fields[i].toStdString();
    }
    doc[AccessoriesCustomKey] = values.accessoriesCustom.toStdString();
    Json names = Json::array();
    for (const QString& name : values.accessories) {
        names.push_back(name.toStdString());
    }
    doc[AccessoriesKey] = std::move(names);
    return QByteArray::fromStdString(doc.dump());
}

PresetValues ParsePreset(const QByteArray& bytes) {
    Json doc = ParseDocument(bytes);
    if (doc.is_null()) {
        doc = Json::object();
    }
    if (!doc.is_object()) {
        throw PresetError(std::string("the preset is not a JSON object (it is ") + KindOf(doc) + ")");
    }

    PresetValues values;
    const auto& fieldSet = FieldSet();
    for (std::size_t i = 0; i < fieldSet.size(); ++i) {
        values.fields[i] = MemberText(doc, fieldSet[i].key.toStdString());
    }
    values.accessoriesCustom = MemberText(doc, AccessoriesCustomKey);
    values.accessories = AccessoryNames(doc);
    return values;
}

} // namespace vesmira
