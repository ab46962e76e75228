#include "presets/PresetDocument.h"

#include "form/Accessories.h"
#include "text/Text.h"

#include <QChar>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesmira {

namespace {

bool IsContinuationByte(char byte) {
    // UTF-8 continuation bytes (10xxxxxx) belong to the character that starts before them.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes the UTF-8 character that starts with this byte takes; a stray byte counts as one.
std::size_t SequenceLength(char first) {
    const auto lead = static_cast<unsigned char>(first);
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// The character that starts at bytes[at] and how many bytes it takes. The bytes are well-formed UTF-8; a
// stray byte still reads as one character of its own, so nothing is read beyond the end.
char32_t CharacterAt(std::string_view bytes, std::size_t at, std::size_t* length) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t size = SequenceLength(bytes[at]);
    if (size == 1 || at + size > bytes.size()) {
        *length = 1;
        return lead;
    }
    char32_t c = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        c = (c << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    }
    *length = size;
    return c;
}

// The bytes left when Trim's white space is taken off both ends, found on the bytes themselves so that no
// copy of a long text is made. With leadingMarks, byte-order marks among the leading blanks go too.
std::string_view TrimmedUtf8(std::string_view bytes, bool leadingMarks = false) {
    std::size_t first = 0;
    std::size_t length = 0;
    while (first < bytes.size()) {
        const char32_t c = CharacterAt(bytes, first, &length);
        if (!QChar::isSpace(c) && !(leadingMarks && c == QChar::ByteOrderMark)) {
            break;
        }
        first += length;
    }
    std::size_t last = bytes.size();
    while (last > first) {
        std::size_t start = last - 1;
        while (start > first && IsContinuationByte(bytes[start])) {
            --start;
        }
        if (!QChar::isSpace(CharacterAt(bytes, start, &length))) {
            break;
        }
        last = start;
    }
    return bytes.substr(first, last - first);
}

// What the parser reads: the file's own bytes, so that its line, column and byte positions are the file's,
// with the white space that Trim removes at either end (and byte-order marks among the leading blanks) read
// as ASCII blanks, which JSON accepts, and line feeds kept, so line numbers stay right. Nothing is copied.
class BlankedBytes {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    BlankedBytes() = default;
    BlankedBytes(const char* at, const char* first, const char* last) : at_(at), first_(first), last_(last) {}

    char operator*() const { return (at_ >= first_ && at_ < last_) || *at_ == '\n' ? *at_ : ' '; }
    BlankedBytes& operator++() {
        ++at_;
        return *this;
    }
    BlankedBytes operator++(int) {
        BlankedBytes before = *this;
        ++at_;
        return before;
    }
    bool operator==(const BlankedBytes& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char* first_ = nullptr; // the kept bytes: [first_, last_)
    const char* last_ = nullptr;
};

// How many characters of an offending token a message quotes: the end, where the parser stopped.
constexpr std::size_t TokenExcerpt = 40;

} // namespace

} // namespace vesmira

// The parser quotes the token it stopped in, and builds that quote, and the message around it, several
// times over before the reader hears of the fault: a text that never ends would be copied whole four times.
// For the reader's input the quote is its end only: "..." and the last characters, never cut inside a
// character, with control characters written as the library writes them (<U+001F>).
//
// This replaces a member of the library's lexer and reads its private token_string, so it holds for the
// version it was written against only. On a new version, review before widening the pin: that the parser
// still calls get_token_string only to quote the token in a parse error's message; that token_string still
// holds the current token's bytes as read, from its first byte to the one the lexer stopped at; that it is
// still a container of char; and that the lexer and the input adapter are still the types named below.
static_assert(NLOHMANN_JSON_VERSION_MAJOR == 3 && NLOHMANN_JSON_VERSION_MINOR == 11,
              "the preset reader's get_token_string was written for nlohmann-json 3.11: review it for this version");

template <>
std::string
nlohmann::detail::lexer<nlohmann::json,
                        nlohmann::detail::iterator_input_adapter<vesmira::BlankedBytes>>::get_token_string() const {
    // The byte the lexer stopped at may open a character of several bytes: the quote ends before it.
    std::size_t end = token_string.size();
    if (end > 0) {
        std::size_t last = end - 1;
        while (last > 0 && vesmira::IsContinuationByte(token_string[last])) {
            --last;
        }
        if (last + vesmira::SequenceLength(token_string[last]) > end) {
            end = last;
        }
    }
    const auto escaped = [this, end](std::size_t from) {
        std::string result;
        for (std::size_t i = from; i < end; ++i) {
            const auto c = static_cast<unsigned char>(token_string[i]);
            if (c <= 0x1F) {
                static const char* const Hex = "0123456789ABCDEF";
                result += "<U+00";
                result += Hex[c >> 4];
                result += Hex[c & 0xF];
                result += '>';
            } else {
                result += static_cast<char>(c);
            }
        }
        return result;
    };
    // Walks back over up to count characters of text from before its byte `to`; gives where they start.
    const auto startOfLast = [](const auto& text, std::size_t to, std::size_t count) {
        std::size_t cut = to;
        for (std::size_t kept = 0; kept < count && cut > 0; ++kept) {
            --cut;
            while (cut > 0 && vesmira::IsContinuationByte(text[cut])) {
                --cut;
            }
        }
        return cut;
    };
    // Writing a character out never makes it shorter, so the last characters of the written token come from
    // its last characters as read.
    const std::size_t from = startOfLast(token_string, end, vesmira::TokenExcerpt);
    const std::string tail = escaped(from);
    const std::size_t cut = startOfLast(tail, tail.size(), vesmira::TokenExcerpt);
    if (from == 0 && cut == 0) {
        return tail;
    }
    return "..." + tail.substr(cut);
}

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

const char* KindOf(Kind kind) {
    switch (kind) {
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
    throw PresetError(where + " is " + KindOf(value.kind) + ", not a text");
}

// The accessory names as the form compares them with a stored name (AccessoryKey), in UTF-8.
const std::vector<std::string>& LowerCaseAccessories() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const QString& name : AccessoryList()) {
            result.push_back(AccessoryKey(name).toStdString());
        }
        return result;
    }();
    return names;
}

// A text lower-cases to at least as many characters as it has, and a character takes at most four bytes:
// a trimmed name longer than this cannot be one of the list's.
std::size_t LongestAccessoryBytes() {
    static const std::size_t longest = [] {
        std::size_t result = 0;
        for (const std::string& name : LowerCaseAccessories()) {
            result = std::max(result, name.size());
        }
        return 4 * result;
    }();
    return longest;
}

// The position in the accessory list of the box that a stored name ticks, or nothing, by the form's rule
// (AccessoryKey). A name too long to be one is never copied, and an ASCII name, for which the rule is a
// byte-for-byte comparison ignoring letter case, costs no allocation, so a list of many short names stays cheap.
std::optional<std::size_t> AccessoryIndex(std::string_view name) {
    const std::string_view trimmed = TrimmedUtf8(name);
    if (trimmed.empty() || trimmed.size() > LongestAccessoryBytes()) {
        return std::nullopt;
    }
    const auto& names = LowerCaseAccessories();
    std::optional<std::size_t> index;
    if (std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // ASCII lower-cases byte for byte.
        const auto sameLetter = [](char stored, char lower) {
            return (stored >= 'A' && stored <= 'Z' ? static_cast<char>(stored - 'A' + 'a') : stored) == lower;
        };
        for (std::size_t i = 0; i < names.size() && !index; ++i) {
            if (std::equal(trimmed.begin(), trimmed.end(), names[i].begin(), names[i].end(), sameLetter)) {
                index = i;
            }
        }
        return index;
    }
    const std::string lower =
        AccessoryKey(TextFromUtf8(QByteArrayView(trimmed.data(), static_cast<qsizetype>(trimmed.size()))))
            .toStdString();
    if (const auto at = std::find(names.begin(), names.end(), lower); at != names.end()) {
        index = static_cast<std::size_t>(at - names.begin());
    }
    return index;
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

std::string NotValidJson(const std::string& reason) {
    return "the file is not valid JSON: " + reason;
}

// Reads a preset through the parser's events and keeps only what loading uses: the kind of the top-level
// value, the values of the nineteen known keys of the top-level object, and of "accessories" the boxes its
// entries tick and the first entry that has no text form. Everything else is skipped without being built,
// so unknown keys and entries that name no box cost next to nothing, and nesting is refused beyond
// PresetMaxDepth before it can exhaust the stack or the memory. When a key repeats, its last value wins, as
// in a parsed document.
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

    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/, const nlohmann::detail::exception& e) {
        failure_ = NotValidJson(e.what());
        return false;
    }

    const std::string& Failure() const { return failure_; }

    // Checks the kept values in the order loading applies them and gives their texts.
    PresetValues Values() const {
        if (top_.kind == Kind::Null) {
            return {};
        }
        if (top_.kind != Kind::Object) {
            throw PresetError(std::string("the preset is not a JSON object (it is ") + KindOf(top_.kind) + ")");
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

    // Where the value that starts now is kept: a slot, &entry_ for an entry of "accessories", or nullptr
    // when it is skipped.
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
                return &entry_;
            }
            return nullptr;
        default:
            return nullptr;
        }
    }

    void Keep(Value* target, Value value) {
        if (target == &slots_[AccessoriesSlot]) {
            ticked_.assign(AccessoryList().size(), false);
            entries_ = 0;
            badEntry_.reset();
        }
        *target = std::move(value);
    }

    // An entry of "accessories": a text ticks the box it names, if any; a number, boolean or null names
    // none; an object or array has no text form, which fails the load if this list is the one kept.
    template <typename MakeText> void TakeEntry(Kind kind, MakeText makeText) {
        ++entries_;
        if (kind == Kind::Text) {
            if (const auto index = AccessoryIndex(makeText())) {
                ticked_[*index] = true;
            }
        } else if ((kind == Kind::Object || kind == Kind::Array) && !badEntry_) {
            badEntry_ = std::make_pair(entries_, kind);
        }
    }

    template <typename MakeText> bool Plain(Kind kind, MakeText makeText) {
        Value* target = Place();
        if (target == &entry_) {
            TakeEntry(kind, makeText);
        } else if (target) {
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
        if (target == &entry_) {
            TakeEntry(kind, [] { return std::string(); });
        } else if (target) {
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

    // The names of the boxes that "accessories" ticks, in the accessory list's order.
    QStringList AccessoryNames() const {
        const Value& value = slots_[AccessoriesSlot];
        // Some presets store an empty object, rather than an empty array, when nothing is ticked.
        if (value.kind == Kind::Missing || value.kind == Kind::Null ||
            (value.kind == Kind::Object && !value.hasMembers)) {
            return {};
        }
        if (value.kind != Kind::Array) {
            const std::string kind = value.kind == Kind::Object ? "an object with members" : KindOf(value.kind);
            throw PresetError(Quoted(AccessoriesKey) + " must be a list of names, not " + kind);
        }
        if (badEntry_) {
            throw PresetError("entry " + std::to_string(badEntry_->first) + " of " + Quoted(AccessoriesKey) + " is " +
                              KindOf(badEntry_->second) + ", not a text");
        }
        QStringList names;
        for (std::size_t i = 0; i < ticked_.size(); ++i) {
            if (ticked_[i]) {
                names.append(AccessoryList().at(static_cast<qsizetype>(i)));
            }
        }
        return names;
    }

    int depth_ = 0;            // objects and arrays open at this point
    Value top_;                // the top-level value
    Value* pending_ = nullptr; // where the value of the member just keyed goes
    Value* open_ = nullptr;    // the kept object or array that the member now being read is in
    std::array<Value, SlotCount> slots_;
    Value entry_;                                          // marks an entry of "accessories" in Place
    std::vector<bool> ticked_;                             // by position in the accessory list
    std::size_t entries_ = 0;                              // entries of "accessories" read so far
    std::optional<std::pair<std::size_t, Kind>> badEntry_; // the first entry without a text form
    std::string failure_;
};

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
    // Checked on the bytes as they are, so that no decoded copy of the whole file is ever made.
    if (!QByteArrayView(bytes).isValidUtf8()) {
        throw PresetError("the file is not valid UTF-8 text");
    }
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string_view kept = TrimmedUtf8(all, true);
    if (kept.empty()) {
        return {};
    }
    // The parser takes a NUL character for the end of its input and would ignore everything after it.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        throw PresetError(NotValidJson("a NUL character at byte " + std::to_string(nul + 1)));
    }
    const char* begin = all.data();
    const char* end = begin + all.size();
    const char* first = kept.data();
    const char* last = first + kept.size();
    PresetReader reader;
    if (!nlohmann::json::sax_parse(BlankedBytes(begin, first, last), BlankedBytes(end, first, last), &reader)) {
        throw PresetError(reader.Failure());
    }
    return reader.Values();
}

} // namespace vesmira
