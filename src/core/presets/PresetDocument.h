#pragma once

#include "form/FormData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace vesmira {

// What a preset file holds: the seventeen field texts in field order, the custom accessories text as
// typed, and the names of the ticked accessories. A loaded preset names each accessory it ticks once, as the
// accessory list writes it and in that list's order.
struct PresetValues {
    std::array<QString, FieldCount> fields;
    QString accessoriesCustom;
    QStringList accessories;

    bool operator==(const PresetValues&) const = default;
};

// A preset that cannot be read; the message says why, in words fit for the user.
class PresetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stored form: one line of compact UTF-8 JSON with no line ending, the field keys in field order,
// then "accessoriesCustom", then "accessories" (always an array). Values are stored as given.
QByteArray PresetBytes(const PresetValues& values);

// The deepest nesting of objects and arrays a preset may have, the top-level object counting as one. A
// preset is one flat object; the limit only keeps a hostile file from exhausting the reader.
inline constexpr int PresetMaxDepth = 256;

// Reads and checks a whole preset before the caller applies any of it, so a bad file changes nothing.
// Blank text and a top-level null read as an empty document; keys are matched exactly, unknown ones
// ignored, missing ones read as "", a repeated key takes its last value. Of "accessories" only the boxes
// its names tick are kept (a name trimmed, letter case ignored); an entry that is an object or an array
// fails the load. Throws PresetError.
PresetValues ParsePreset(const QByteArray& bytes);

// The most memory that reading a preset file of the given size takes, its own bytes included. Whatever the
// file's shape, reading keeps it about four times over at most (a long text: the file, the parser's two
// copies of the text as read and decoded, and the text in UTF-16); the rest is margin.
inline constexpr quint64 PresetLoadMemory(quint64 fileBytes) {
    constexpr quint64 Factor = 8;
    constexpr quint64 Fixed = 1024 * 1024;
    return fileBytes > (~quint64{0} - Fixed) / Factor ? ~quint64{0} : Factor * fileBytes + Fixed;
}

} // namespace vesmira
