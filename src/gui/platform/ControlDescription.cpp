/*
 * Builds, checks and serializes a control's named settings. A fixed table gives each setting name
 * one type; the typed add overloads turn the given value into that type's stored form and throw
 * PlatformError on an unknown name, a wrong kind of value or a repeated name. encode writes the
 * entries back to back as name, blank and value bytes, with numbers least significant byte first.
 * decode reads that form back through Reader, which throws PlatformError carrying the byte offset
 * when the input breaks the form.
 */
#include "platform/ControlDescription.h"

#include "platform/Error.h"
#include "text/Text.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Built once, on the first call, as a function-local static. Lookups are case-sensitive, so "bold"
// is an unknown setting while "Bold" is a Boolean.
const QHash<QString, PropertyType>& TypeTable() {
    static const QHash<QString, PropertyType> table = [] {
        QHash<QString, PropertyType> t;
        for (const char* name : {"LockLeft",
                                 "LockTop",
                                 "LockRight",
                                 "LockBottom",
                                 "TabStop",
                                 "AllowAutoDeactivate",
                                 "Enabled",
                                 "Visible",
                                 "Transparent",
                                 "Bold",
                                 "Italic",
                                 "Underline",
                                 "Multiline",
                                 "Selectable",
                                 "AllowFocusRing",
                                 "AllowAutoComplete",
                                 "AllowSpellChecking",
                                 "AllowStyledText",
                                 "AllowTabs",
                                 "HasBorder",
                                 "HasHorizontalScrollbar",
                                 "HasVerticalScrollbar",
                                 "HideSelection",
                                 "ReadOnly",
                                 "Cancel",
                                 "Default",
                                 "AllowTabStop",
                                 "Password",
                                 "HasCloseButton",
                                 "HasMaximizeButton",
                                 "HasMinimizeButton",
                                 "HasFullScreenButton",
                                 "HasTitleBar",
                                 "Resizeable",
                                 "FullScreen",
                                 "HasBackgroundColor"})
            t.insert(QString::fromLatin1(name), PropertyType::Boolean);
        for (const char* name : {"Index",
                                 "Left",
                                 "Top",
                                 "Width",
                                 "Height",
                                 "TabIndex",
                                 "TabPanelIndex",
                                 "TextAlignment",
                                 "SelectedRowIndex",
                                 "VisualState",
                                 "MaximumCharactersAllowed",
                                 "UnicodeMode",
                                 "MacButtonStyle",
                                 "PanelIndex",
                                 "MinimumWidth",
                                 "MinimumHeight",
                                 "MaximumWidth",
                                 "MaximumHeight",
                                 "Type",
                                 "DefaultLocation"})
            t.insert(QString::fromLatin1(name), PropertyType::WholeNumber);
        for (const char* name : {"Name", "Tooltip", "Text", "Hint", "InitialValue", "Caption", "FontName", "Format",
                                 "ValidationMask", "InitialParent", "Title"})
            t.insert(QString::fromLatin1(name), PropertyType::Text);
        t.insert(QStringLiteral("FontSize"), PropertyType::FontSize);
        t.insert(QStringLiteral("FontUnit"), PropertyType::FontUnit);
        t.insert(QStringLiteral("LineHeight"), PropertyType::LineMeasure);
        t.insert(QStringLiteral("LineSpacing"), PropertyType::LineMeasure);
        return t;
    }();
    return table;
}

// Works on the unsigned counterpart so that shifting a negative value is well defined, and writes
// the lowest byte first. For example, the int64 -1 becomes eight 0xFF bytes, and the uint32 5
// becomes 05 00 00 00.
template <typename T> void AppendLittleEndian(QByteArray& out, T value) {
    using U = std::make_unsigned_t<T>;
    auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.append(static_cast<char>(bits & 0xFF));
        bits = static_cast<U>(bits >> 8);
    }
}

// Keeps only a reference to the bytes, so they must outlive the reader. The read position only
// moves forward, and every read checks its length before touching the bytes.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    qsizetype pos() const { return pos_; }

    // Rebuilds the number from its last byte back to its first, so the byte at the current
    // position ends up lowest. For example, with count 2 the bytes 05 01 give 0x0105 = 261. A
    // count of up to 8 fits the result.
    std::uint64_t little(int count) {
        need(count);
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes_[pos_ + i]);
        pos_ += count;
        return value;
    }

    // Fails, without moving, when fewer than count bytes remain.
    QByteArray take(qsizetype count) {
        need(count);
        QByteArray out = bytes_.mid(pos_, count);
        pos_ += count;
        return out;
    }

    // Accepts only the ASCII letters A to Z and a to z up to the next blank, and consumes that
    // blank. Input that ends before any blank, a digit in the name, or a blank straight away each
    // fail.
    QString name() {
        const qsizetype start = pos_;
        while (!atEnd() && bytes_[pos_] != ' ') {
            const char c = bytes_[pos_];
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                fail(QStringLiteral("a setting name holds a character other than a letter"));
            ++pos_;
        }
        if (atEnd())
            fail(QStringLiteral("a setting name is not followed by a blank"));
        if (pos_ == start)
            fail(QStringLiteral("a setting name is empty"));
        QString result = QString::fromLatin1(bytes_.constData() + start, pos_ - start);
        ++pos_; // the blank
        return result;
    }

    // The offset in the message is where reading stopped, which can lie past the start of the bad
    // value. For a bad name it is the offending character.
    [[noreturn]] void fail(const QString& why) const {
        throw PlatformError(QStringLiteral("Malformed control description at byte %1: %2").arg(pos_).arg(why));
    }

private:
    // Compares against the remaining length rather than adding count to pos_, so a huge count
    // cannot overflow. A negative count is refused as cut off.
    void need(qsizetype count) const {
        if (count < 0 || bytes_.size() - pos_ < count)
            fail(QStringLiteral("the value is cut off"));
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

} // namespace

// Throws for a name outside the table; IsKnownProperty asks the same question without throwing.
PropertyType PropertyTypeOf(const QString& name) {
    const auto it = TypeTable().constFind(name);
    if (it == TypeTable().constEnd())
        throw PlatformError(QStringLiteral("Unknown setting \"%1\"").arg(name));
    return *it;
}

bool IsKnownProperty(const QString& name) {
    return TypeTable().contains(name);
}

// Every setting may occur once per description. The check walks all entries, so building n entries
// costs on the order of n squared comparisons.
void ControlDescription::append(PropertyEntry entry) {
    if (find(entry.name))
        throw PlatformError(QStringLiteral("The setting \"%1\" occurs twice in one description").arg(entry.name));
    entries_.push_back(std::move(entry));
}

ControlDescription& ControlDescription::add(QStringView nameView, bool value) {
    const QString name = nameView.toString();
    if (PropertyTypeOf(name) != PropertyType::Boolean)
        throw PlatformError(QStringLiteral("The setting \"%1\" does not take a Boolean").arg(name));
    append({name, value});
    return *this;
}

// Stores the number in the form its setting's type keeps. A font unit must fit one byte, so 300
// throws. A font size becomes a float, which holds whole numbers exactly only up to 2^24. Boolean
// and Text settings throw.
ControlDescription& ControlDescription::add(QStringView nameView, std::int64_t value) {
    const QString name = nameView.toString();
    switch (PropertyTypeOf(name)) {
    case PropertyType::WholeNumber:
        append({name, value});
        break;
    case PropertyType::FontUnit:
        if (value < 0 || value > 255)
            throw PlatformError(QStringLiteral("The font unit %1 is out of range").arg(value));
        append({name, static_cast<std::uint8_t>(value)});
        break;
    case PropertyType::FontSize:
        append({name, static_cast<float>(value)});
        break;
    case PropertyType::LineMeasure:
        append({name, static_cast<double>(value)});
        break;
    default:
        throw PlatformError(QStringLiteral("The setting \"%1\" does not take a number").arg(name));
    }
    return *this;
}

// Whole-number settings refuse a decimal even when it has no fraction, so giving "Left" the value
// 3.0 throws.
ControlDescription& ControlDescription::add(QStringView nameView, double value) {
    const QString name = nameView.toString();
    switch (PropertyTypeOf(name)) {
    case PropertyType::FontSize:
        append({name, static_cast<float>(value)});
        break;
    case PropertyType::LineMeasure:
        append({name, value});
        break;
    default:
        throw PlatformError(QStringLiteral("The setting \"%1\" does not take a decimal number").arg(name));
    }
    return *this;
}

ControlDescription& ControlDescription::add(QStringView nameView, const QString& value) {
    const QString name = nameView.toString();
    if (PropertyTypeOf(name) != PropertyType::Text)
        throw PlatformError(QStringLiteral("The setting \"%1\" does not take a text").arg(name));
    append({name, value});
    return *this;
}

// Works on a copy and leaves this description unchanged. Names are unique, so the unstable sort
// still yields one fixed order, compared by UTF-16 code units.
ControlDescription ControlDescription::sortedByName() const {
    ControlDescription sorted = *this;
    std::sort(sorted.entries_.begin(), sorted.entries_.end(),
              [](const PropertyEntry& a, const PropertyEntry& b) { return a.name < b.name; });
    return sorted;
}

const PropertyEntry* ControlDescription::find(const QString& name) const {
    for (const auto& entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Writes no count and no terminator. A reader finds where each value ends only through the type of
// the name before it. For example, Bold set to true is the six bytes "Bold " followed by 01, and
// the Text "Hi" is written as 02 00 00 00 followed by 'H' 'i'.
QByteArray ControlDescription::encode() const {
    QByteArray out;
    for (const auto& entry : entries_) {
        out.append(entry.name.toLatin1());
        out.append(' ');
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out.append(static_cast<char>(v ? 1 : 0));
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    AppendLittleEndian(out, v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    const QByteArray utf8 = v.toUtf8();
                    AppendLittleEndian(out, static_cast<std::uint32_t>(utf8.size()));
                    out.append(utf8);
                } else if constexpr (std::is_same_v<T, float>) {
                    AppendLittleEndian(out, std::bit_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                    out.append(static_cast<char>(v));
                } else {
                    // The one remaining alternative, a double, goes out as its 64-bit pattern.
                    AppendLittleEndian(out, std::bit_cast<std::uint64_t>(v));
                }
            },
            entry.value);
    }
    return out;
}

// Reads entries until the input runs out, so empty input yields an empty description. Checking the
// name before calling PropertyTypeOf makes an unknown name fail with its byte offset. Entries go
// straight into the list, skipping append, because the repeat check has already been made.
ControlDescription ControlDescription::decode(const QByteArray& bytes) {
    ControlDescription result;
    Reader in(bytes);
    while (!in.atEnd()) {
        const QString name = in.name();
        if (!IsKnownProperty(name))
            in.fail(QStringLiteral("unknown setting \"%1\"").arg(name));
        if (result.find(name))
            in.fail(QStringLiteral("the setting \"%1\" occurs twice").arg(name));
        PropertyValue value;
        switch (PropertyTypeOf(name)) {
        case PropertyType::Boolean: {
            // One byte, which must be exactly 0 or 1; for example, 02 is refused rather than read
            // as true.
            const auto b = in.little(1);
            if (b > 1)
                in.fail(QStringLiteral("a Boolean is neither 0 nor 1"));
            value = b == 1;
            break;
        }
        case PropertyType::WholeNumber:
            value = static_cast<std::int64_t>(in.little(8));
            break;
        case PropertyType::Text: {
            // A 4-byte length followed by that many UTF-8 bytes. A length running past the end
            // fails as cut off before any text is decoded.
            const auto count = in.little(4);
            const QByteArray utf8 = in.take(static_cast<qsizetype>(count));
            bool valid = false;
            QString text = vesmira::TextFromUtf8(utf8, &valid);
            if (!valid)
                in.fail(QStringLiteral("a text is not valid UTF-8"));
            value = text;
            break;
        }
        case PropertyType::FontSize:
            // The four bytes are taken as the float's bit pattern, with no check for NaN or
            // infinity.
            value = std::bit_cast<float>(static_cast<std::uint32_t>(in.little(4)));
            break;
        case PropertyType::FontUnit:
            value = static_cast<std::uint8_t>(in.little(1));
            break;
        case PropertyType::LineMeasure:
            value = std::bit_cast<double>(in.little(8));
            break;
        }
        result.entries_.push_back({name, std::move(value)});
    }
    return result;
}

// Locks only the left and top edges, so the control keeps its place relative to the top left
// corner. tabStopSetting must name a Boolean setting not already in the chain, such as "TabStop"
// or "AllowTabStop"; anything else throws while the description is being built.
ControlDescription PlacedControlDescription(const QString& name, std::int64_t tab, int left, int top, int width,
                                            int height, bool tabStop, QStringView tabStopSetting) {
    ControlDescription d;
    d.add(u"Name", name)
        .add(u"Index", NoSetIndex)
        .add(u"Left", left)
        .add(u"Top", top)
        .add(u"Width", width)
        .add(u"Height", height)
        .add(u"LockLeft", true)
        .add(u"LockTop", true)
        .add(u"LockRight", false)
        .add(u"LockBottom", false)
        .add(u"TabIndex", tab)
        .add(u"TabPanelIndex", 0)
        .add(tabStopSetting, tabStop)
        .add(u"AllowAutoDeactivate", true);
    return d;
}

} // namespace platform
