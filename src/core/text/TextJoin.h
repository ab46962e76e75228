#pragma once

#include <QString>
#include <QStringList>

namespace vesmira {

// The items with the separator between each two, none before the first or after the last. Items are
// taken as they are, empty ones included; an empty list gives the empty text.
QString JoinStrings(const QStringList& items, const QString& separator);

} // namespace vesmira
