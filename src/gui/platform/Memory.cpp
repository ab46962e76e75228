#include "platform/Memory.h"

#include <QFile>

#include <optional>
#include <unistd.h>

namespace platform {

namespace {

QString& MemoryInfoFile() {
    static QString path;
    return path;
}

// The memory that can be taken now without pushing other programs out: the kernel's own estimate. Where the system
// gives none, the machine's memory.
std::optional<quint64> AvailableMemory() {
    QFile info(MemoryInfoFile().isEmpty() ? QStringLiteral("/proc/meminfo") : MemoryInfoFile());
    if (info.open(QIODevice::ReadOnly)) {
        // A line "MemAvailable:   123456 kB".
        for (const QByteArray& line : info.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            bool ok = false;
            const quint64 kilobytes =
                words.size() == 3 && words[0] == "MemAvailable:" && words[2] == "kB" ? words[1].toULongLong(&ok) : 0;
            if (ok)
                return kilobytes * 1024;
        }
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::nullopt;
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

} // namespace

bool ExceedsAvailableMemory(quint64 bytes) {
    const std::optional<quint64> available = AvailableMemory();
    return available && bytes > *available;
}

void SetMemoryInfoFile(const QString& path) {
    MemoryInfoFile() = path;
}

} // namespace platform
