#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vesmira {

// The accessories summary of a prompt: the trimmed captions of the ticked boxes (in box order), then the
// non-empty trimmed items of the comma-separated custom text, cut to the first three and joined with
// ", ". Repeats stay; the empty text when nothing is left.
QString AccessoriesSummary(const QStringList& tickedCaptions, const QString& customText);

// What a stored accessory name and a box's caption are compared by: the text trimmed and lower-cased.
QString AccessoryKey(const QString& text);

// The positions in captions of the boxes that a list of names ticks. Each name is trimmed, blank names
// are skipped, and a name ticks the first caption equal to it ignoring letter case and surrounding
// blanks; a name that matches nothing is dropped. Positions come in order of first appearance, once each.
QList<int> AccessoryIndicesToTick(const QStringList& captions, const QStringList& names);

} // namespace vesmira
