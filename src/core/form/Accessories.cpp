/*
 * Builds the prompt's accessories summary from ticked captions and free text, and maps stored
 * accessory names back to check-box positions by comparing trimmed, lower-cased keys
 * (AccessoryKey) on both sides.
 */
#include "form/Accessories.h"

#include "text/Text.h"
#include "text/TextJoin.h"

namespace vesmira {

namespace {

// The form invites more, but a prompt names only this many accessories.
constexpr qsizetype AccessoryCap = 3;

} // namespace

QString AccessoriesSummary(const QStringList& tickedCaptions, const QString& customText) {
    QStringList items;
    for (const QString& caption : tickedCaptions) {
        items.append(Trim(caption));
    }
    for (const QString& piece : customText.split(u',')) {
        QString item = Trim(piece);
        if (!item.isEmpty()) {
            items.append(std::move(item));
        }
    }
    // Ticked captions come first, so they take the three places before any custom item: with two
    // boxes ticked and "Hat, Cane" typed, the result is the two captions and then "Hat".
    if (items.size() > AccessoryCap) {
        items.resize(AccessoryCap);
    }
    return JoinStrings(items, QStringLiteral(", "));
}

QString AccessoryKey(const QString& text) {
    return LowerCase(Trim(text));
}

QList<int> AccessoryIndicesToTick(const QStringList& captions, const QStringList& names) {
    QStringList keys;
    keys.reserve(captions.size());
    for (const QString& caption : captions) {
        keys.append(AccessoryKey(caption));
    }

    QList<int> indices;
    for (const QString& name : names) {
        const QString key = AccessoryKey(name);
        if (key.isEmpty()) {
            continue;
        }
        const qsizetype at = keys.indexOf(key);
        // Names that differ only in case or blanks, such as "Ring" and " ring ", find the same
        // position, and it is added only once.
        if (at >= 0 && !indices.contains(static_cast<int>(at))) {
            indices.append(static_cast<int>(at));
        }
    }
    return indices;
}

} // namespace vesmira
