#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// The value forms a description entry can take. The variant's alternatives follow this order.
enum class PropertyType : std::uint8_t { Boolean, WholeNumber, Text, FontSize, FontUnit, LineMeasure };

using PropertyValue = std::variant<bool, std::int64_t, QString, float, std::uint8_t, double>;

struct PropertyEntry {
    QString name;
    PropertyValue value;

    PropertyType type() const { return static_cast<PropertyType>(value.index()); }
    bool operator==(const PropertyEntry&) const = default;
};

// The form a setting's value takes is fixed by its name; unknown names are refused.
PropertyType PropertyTypeOf(const QString& name);
bool IsKnownProperty(const QString& name);

// A declarative list of settings of a control or a window, applied in stored order by SetProperties.
// Each setting occurs at most once.
class ControlDescription {
public:
    ControlDescription() = default;

    // Adds an entry, converting the value to the form the setting's name fixes.
    ControlDescription& add(QStringView name, bool value);
    ControlDescription& add(QStringView name, int value) { return add(name, std::int64_t{value}); }
    ControlDescription& add(QStringView name, std::int64_t value);
    ControlDescription& add(QStringView name, double value);
    ControlDescription& add(QStringView name, const QString& value);
    ControlDescription& add(QStringView name, const char16_t* value) { return add(name, QString::fromUtf16(value)); }
    // A narrow string literal would silently become a Boolean; texts are written u"...".
    ControlDescription& add(QStringView name, const char* value) = delete;

    const std::vector<PropertyEntry>& entries() const { return entries_; }
    // The same entries in ascending order of their names.
    ControlDescription sortedByName() const;
    const PropertyEntry* find(const QString& name) const;
    bool operator==(const ControlDescription&) const = default;

    // The byte form: per entry the name in ASCII letters, one blank, then the value (booleans 1 byte,
    // whole numbers 8 bytes signed little-endian, texts a 4-byte little-endian count and UTF-8 bytes,
    // font size a little-endian float, font unit 1 byte, line measures a little-endian double).
    QByteArray encode() const;
    // Throws PlatformError on malformed bytes; never reads past the end.
    static ControlDescription decode(const QByteArray& bytes);

private:
    void append(PropertyEntry entry);
    std::vector<PropertyEntry> entries_;
};

// The Index of a control that belongs to no indexed set of controls: the lowest 32-bit value.
inline constexpr std::int64_t NoSetIndex = -2147483648LL;

// The entries every control description of the main, About and licence windows begins with: its name, place and
// size, locked to the left and top edges, its tab order and tab stop (or another Boolean setting in that place,
// such as an image viewer's AllowTabStop).
ControlDescription PlacedControlDescription(const QString& name, std::int64_t tab, int left, int top, int width,
                                            int height, bool tabStop = true, QStringView tabStopSetting = u"TabStop");

} // namespace platform
