/*
 * Joins texts with a separator through QStringList::join.
 */
#include "text/TextJoin.h"

namespace vesmira {

QString JoinStrings(const QStringList& items, const QString& separator) {
    return items.join(separator);
}

} // namespace vesmira
