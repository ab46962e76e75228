/*
 * Turns accessory choices into the text a prompt names and maps a preset's accessory names back to
 * list positions. AccessoriesSummary puts the ticked captions first, then the comma-separated
 * custom entries, and keeps the first three. AccessoryIndicesToTick matches names to captions
 * after trimming and lower-casing both.
 */
#include "form/Accessories.h"

#include "platform/Text.h"
#include "prompt/TextJoin.h"

namespace vesmira {

namespace {

// The form invites more, but a prompt names only this many accessories.
constexpr qsizetype AccessoryCap = 3;

} // namespace

QString AccessoriesSummary(const QStringList& tickedCaptions, const QString& customText) {
    QStringList items;
    for (const QString& caption : tickedCaptions) {
        items.append(platform::Trim(caption));
    }
    // For "hat, ,cane" the blank middle piece is skipped.
    for (const QString& piece : customText.split(u',')) {
        QString item = platform::Trim(piece);
        if (!item.isEmpty()) {
            items.append(std::move(item));
        }
    }
    if (items.size() > AccessoryCap) {
        // Two ticked captions plus "hat, cane" make four items, so "cane" is dropped.
        items.resize(AccessoryCap);
    }
    return JoinStrings(items, QStringLiteral(", "));
}

QList<int> AccessoryIndicesToTick(const QStringList& captions, const QStringList& names) {
    QStringList keys;
    keys.reserve(captions.size());
    for (const QString& caption : captions) {
        keys.append(platform::LowerCase(platform::Trim(caption)));
    }

    QList<int> indices;
    for (const QString& name : names) {
        const QString trimmed = platform::Trim(name);
        if (trimmed.isEmpty()) {
            continue;
        }
        // If two captions share a key, indexOf returns the first one.
        const qsizetype at = keys.indexOf(platform::LowerCase(trimmed));
        // A name repeated in the list ticks its box once, and the indices follow the order of the
        // names.
        if (at >= 0 && !indices.contains(static_cast<int>(at))) {
            indices.append(static_cast<int>(at));
        }
    }
    return indices;
}

} // namespace vesmira
