#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace vesmira {

// One text field of a character: its key in stored and exchanged documents, the name of the combo box
// that edits it, and the suggestions that combo box offers.
struct FieldSpec {
    QString key;
    QString comboName;
    QStringList options;
};

inline constexpr std::size_t FieldCount = 17;

// The seventeen fields in the one order in which everything goes over them.
const std::array<FieldSpec, FieldCount>& FieldSet();

// The fourteen accessory names, which are also the captions of their check boxes, in check-box order.
const QStringList& AccessoryList();

} // namespace vesmira
