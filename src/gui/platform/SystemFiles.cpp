/*
 * Reads a whole file of /proc or /sys under one root folder; SetSystemRoot changes that folder, so
 * later reads look under the new one.
 */
#include "platform/SystemFiles.h"

#include <QFile>

namespace platform {

namespace {

QString& SystemRoot() {
    // A function-local static, so one root is shared by the whole process and is built on first
    // use.
    static QString root;
    return root;
}

} // namespace

std::optional<QByteArray> SystemFile(const QString& path) {
    QFile file(SystemRoot() + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void SetSystemRoot(const QString& root) {
    SystemRoot() = root;
}

} // namespace platform
