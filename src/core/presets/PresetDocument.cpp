#include "presets/PresetDocument.h"

#include "text/Text.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace vesmira {

using namespace Qt::StringLiterals;

namespace {

const std::string AccessoriesCustomKey = "accessoriesCustom";
const std::string AccessoriesKey = "accessories";

std::string Quoted(const std::string& key) {
    return '"' + key + '"';
}

// What reading keeps of one value: its kind, the text form of a plain value (UTF-8), and of an object or
// an array only whether it has members.
enum class Kind { Missing, Null, Text, Number, Boolean, Object, Array };

struct Value {
    Kind kind = Kind::Missing;
    std::string text;
    bool hasMembers = false;
};

const char* KindOf(const Value& value) {
    switch (value.kind) {
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "an array";
    case Kind::Text:
        return "a text";
    case Kind::Boolean:
        return "a boolean";
    case Kind::Number:
        return "a number";
    case Kind::Null:
        return "null";
    case Kind::Missing:
        break;
    }
    return "nothing";
}

// A text as it is (not trimmed, a leading U+FEFF kept), null or missing as "", a number or boolean as its
// JSON text ("42", "1.5", "true"). An object or array has no text form; where names the value in the message.
QString TextOf(const Value& value, const std::string& where) {
    switch (value.kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Boolean:
        return TextFromUtf8(value.text);
    case Kind::Missing:
    case Kind::Null:
        return {};
    case Kind::Object:
    case Kind::Array:
        break;
    }
    throw PresetError(where + " is " + KindOf(value) + ", not a text");
}

// The keys loading reads: the field keys in field order, then the custom text, then the accessories.
constexpr std::size_t CustomSlot = FieldCount;
constexpr std::size_t AccessoriesSlot = FieldCount + 1;
constexpr std::size_t SlotCount = FieldCount + 2;

const std::array<std::string, SlotCount>& SlotKeys() {
    static const std::array<std::string, SlotCount> keys = [] {
        std::array<std::string, SlotCount> result;
        for (std::size_t i = 0; i < FieldCount; ++i) {
            result[i] = FieldSet()[i].key.toStdString();
        }
        result[CustomSlot] = AccessoriesCustomKey;
        result[AccessoriesSlot] = AccessoriesKey;
        return result;
    }();
    return keys;
}

// The parser quotes the offending token whole, and a token can be megabytes long. The parser stopped at
// its end, where the fault is, so the end is what stays: "..." and the last characters. Only the quoted
// token is cut, never the library's words around it, and never inside a character.
std::string ShortenQuotedToken(const std::string& message, const std::string& token) {
    constexpr std::size_t Excerpt = 40;
    const std::string quoted = '\'' + token + '\'';
    const std::size_t at = message.find(quoted);
    if (at == std::string::npos) {
        return message;
    }
    std::size_t cut = token.size();
    for (std::size_t kept = 0; kept < Excerpt && cut > 0; ++kept) {
        --cut;
        // UTF-8 continuation bytes (10xxxxxx) belong to the character that starts before them.
        while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    if (cut == 0) {
        return message;
    }
    return message.substr(0, at + 1) + "..." + token.substr(cut) + message.substr(at + quoted.size() - 1);
}

std::string NotValidJson(const std::string& reason) {
    return "the file is not valid JSON: " + reason;
}

// Reads a preset through the parser's events and keeps only what loading uses: the kind of the top-level
// value, the values of the nineteen known keys of the top-level object and the elements of "accessories".
// Everything else is skipped without being built, so unknown keys cost next to nothing, and nesting is
// refused beyond PresetMaxDepth before it can exhaust the stack or the memory. When a key repeats, its
// last value wins, as in a parsed document.
class PresetReader {
public:
    using Json = nlohmann::json;

    bool null() {
        return Plain(Kind::Null, [] { return std::string(); });
    }
    bool boolean(bool value) {
        return Plain(Kind::Boolean, [value] { return std::string(value ? "true" : "false"); });
    }
    bool number_integer(Json::number_integer_t value) {
        return Plain(Kind::Number, [value] { return Json(value).dump(); });
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Plain(Kind::Number, [value] { return Json(value).dump(); });
    }
    bool number_float(Json::number_float_t value, const std::string& /*asWritten*/) {
        return Plain(Kind::Number, [value] { return Json(value).dump(); });
    }
    bool string(std::string& value) {
        return Plain(Kind::Text, [&value] { return std::move(value); });
    }
    // JSON text holds no binary values.
    bool binary(Json::binary_t& /*value*/) {
        return Plain(Kind::Null, [] { return std::string(); });
    }

    bool start_object(std::size_t /*unknownSize*/) { return Open(Kind::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*unknownSize*/) { return Open(Kind::Array); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        if (depth_ == 1) {
            pending_ = SlotFor(key);
        } else if (depth_ == 2 && open_) {
            open_->hasMembers = true;
        }
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& lastToken, const nlohmann::detail::exception& e) {
        failure_ = NotValidJson(ShortenQuotedToken(e.what(), lastToken));
        return false;
    }

    const std::string& Failure() const { return failure_; }

    // Checks the kept values in the order loading applies them and gives their texts.
    PresetValues Values() const {
        if (top_.kind == Kind::Null) {
            return {};
        }
        if (top_.kind != Kind::Object) {
            throw PresetError(std::string("the preset is not a JSON object (it is ") + KindOf(top_) + ")");
        }
        PresetValues values;
        for (std::size_t i = 0; i < FieldCount; ++i) {
            values.fields[i] = TextOf(slots_[i], "the value of " + Quoted(SlotKeys()[i]));
        }
        values.accessoriesCustom = TextOf(slots_[CustomSlot], "the value of " + Quoted(AccessoriesCustomKey));
        values.accessories = AccessoryNames();
        return values;
    }

private:
    Value* SlotFor(const std::string& key) {
        const auto& keys = SlotKeys();
        for (std::size_t i = 0; i < SlotCount; ++i) {
            if (keys[i] == key) {
                return &slots_[i];
            }
        }
        return nullptr;
    }

    // Where the value that starts now is kept, or nullptr when it is skipped.
    Value* Place() {
        switch (depth_) {
        case 0:
            return &top_;
        case 1:
            // A member of the top-level object under a known key; nothing inside a top-level array.
            return std::exchange(pending_, nullptr);
        case 2:
            if (!open_) {
                return nullptr;
            }
            open_->hasMembers = true;
            if (open_ == &slots_[AccessoriesSlot] && open_->kind == Kind::Array) {
                return &accessoryElements_.emplace_back();
            }
            return nullptr;
        default:
            return nullptr;
        }
    }

    void Keep(Value* target, Value value) {
        if (target == &slots_[AccessoriesSlot]) {
            accessoryElements_.clear();
        }
        *target = std::move(value);
    }

    template <typename MakeText> bool Plain(Kind kind, MakeText makeText) {
        if (Value* target = Place()) {
            Keep(target, Value{kind, makeText(), false});
        }
        return true;
    }

    bool Open(Kind kind) {
        Value* target = Place();
        if (++depth_ > PresetMaxDepth) {
            failure_ = "the file nests its values deeper than " + std::to_string(PresetMaxDepth) + " levels";
            return false;
        }
        if (target) {
            Keep(target, Value{kind, {}, false});
        }
        if (depth_ == 2) {
            open_ = target;
        }
        return true;
    }

    bool Close() {
        if (--depth_ == 1) {
            open_ = nullptr;
        }
        return true;
    }

    QStringList AccessoryNames() const {
        const Value& value = slots_[AccessoriesSlot];
        // Some presets store an empty object, rather than an empty array, when nothing is ticked.
        if (value.kind == Kind::Missing || value.kind == Kind::Null ||
            (value.kind == Kind::Object && !value.hasMembers)) {
            return {};
        }
        if (value.kind != Kind::Array) {
            const std::string kind = value.kind == Kind::Object ? "an object with members" : KindOf(value);
            throw PresetError(Quoted(AccessoriesKey) + " must be a list of names, not " + kind);
        }
        QStringList names;
        names.reserve(static_cast<qsizetype>(accessoryElements_.size()));
        for (std::size_t i = 0; i < accessoryElements_.size(); ++i) {
            names.append(
                TextOf(accessoryElements_[i], "entry " + std::to_string(i + 1) + " of " + Quoted(AccessoriesKey)));
        }
        return names;
    }

    int depth_ = 0;            // objects and arrays open at this point
    Value top_;                // the top-level value
    Value* pending_ = nullptr; // where the value of the member just keyed goes
    Value* open_ = nullptr;    // the kept object or array that the member now being read is in
    std::array<Value, SlotCount> slots_;
    std::vector<Value> accessoryElements_;
    std::string failure_;
};

int Utf8Length(QChar c) {
    return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
}

// What the parser reads: the file's own bytes, so that its line, column and byte positions are the file's,
// with the white space that Trim removes at either end (and byte-order marks among the leading blanks) made
// ASCII blanks, which JSON accepts, and line feeds kept, so line numbers stay right. Empty when the text is
// blank.
std::string ParserInput(const QByteArray& bytes) {
    // A byte-order mark is kept as a character, so characters and bytes match up one to one below.
    bool valid = false;
    const QString text = TextFromUtf8(bytes, &valid);
    if (!valid) {
        throw PresetError("the file is not valid UTF-8 text");
    }
    qsizetype first = 0;
    qsizetype last = text.size();
    std::size_t leading = 0;
    std::size_t trailing = 0;
    // A byte-order mark among the leading blanks counts as one of them, so a file that starts with a mark,
    // before or after blanks, reads as without it. Trim's white space and the mark lie in the Basic
    // Multilingual Plane: one character, one UTF-16 unit.
    const auto leadingBlank = [](QChar c) { return c.isSpace() || c == QChar::ByteOrderMark; };
    for (; first < last && leadingBlank(text.at(first)); ++first) {
        leading += Utf8Length(text.at(first));
    }
    for (; last > first && text.at(last - 1).isSpace(); --last) {
        trailing += Utf8Length(text.at(last - 1));
    }
    if (first == last) {
        return {};
    }

    std::string input = bytes.toStdString();
    const auto blank = [&input](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (input[i] != '\n') {
                input[i] = ' ';
            }
        }
    };
    blank(0, leading);
    blank(input.size() - trailing, input.size());
    return input;
}

} // namespace

QByteArray PresetBytes(const PresetValues& values) {
    // Ordered, so the keys are written in field order.
    using Json = nlohmann::ordered_json;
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
    const std::string input = ParserInput(bytes);
    if (input.empty()) {
        return {};
    }
    // The parser takes a NUL character for the end of its input and would ignore everything after it.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        throw PresetError(NotValidJson("a NUL character at byte " + std::to_string(nul + 1)));
    }
    PresetReader reader;
    if (!nlohmann::json::sax_parse(input.data(), input.data() + input.size(), &reader)) {
        throw PresetError(reader.Failure());
    }
    return reader.Values();
}

} // namespace vesmira
