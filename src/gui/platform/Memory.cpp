#include "platform/Memory.h"

#include "platform/SystemFiles.h"

#include <QList>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// A file of /proc or /sys whole, read only when a file is loaded; empty where it cannot be read, so that the figures
// it holds are missing.
QByteArray FiguresFile(const QString& path) {
    return SystemFile(path).value_or(QByteArray());
}

// The number on the line of `text` whose first word is `name`: "MemAvailable:   123456 kB" in /proc/meminfo and
// /proc/self/status (kilobytes, given in bytes), "inactive_file 123456" in a control group's memory.stat.
std::optional<quint64> NamedNumber(const QByteArray& text, const QByteArray& name) {
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words[0] != name || (words.size() != 2 && (words.size() != 3 || words[2] != "kB")))
            continue;
        bool ok = false;
        const quint64 value = words[1].toULongLong(&ok);
        if (ok)
            return words.size() == 3 ? value * 1024 : value;
    }
    return std::nullopt;
}

// Narrows the room to another figure of it, where there is one.
void Tighten(std::optional<quint64>& room, std::optional<quint64> other) {
    if (other)
        room = room ? std::min(*room, *other) : *other;
}

// The memory that can be taken now without pushing other programs out: the kernel's own estimate. Where the system
// gives none, the machine's memory.
std::optional<quint64> AvailableMemory() {
    if (const std::optional<quint64> available =
            NamedNumber(FiguresFile(QStringLiteral("/proc/meminfo")), "MemAvailable:"))
        return available;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::nullopt;
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

// The room under a limit of the process's own, where one is set: the limit less what the status file counts against
// it (VmSize against the address-space limit, VmData against the data limit), or the whole limit where that cannot
// be read.
std::optional<quint64> ProcessLimitRoom(int resource, const QByteArray& counted) {
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const quint64 size = NamedNumber(FiguresFile(QStringLiteral("/proc/self/status")), counted).value_or(0);
    return limit.rlim_cur > size ? limit.rlim_cur - size : 0;
}

// One kind of memory control group: where its groups stand and what its files are called.
struct GroupKind {
    QString folder;
    QByteArray limit, usage, activeFile, inactiveFile;
};

// The room a control group and each group above it leave: its limit less what it uses. Its file pages, active and
// inactive alike, count as room, as they do in MemAvailable: the system reclaims them before it refuses the group
// memory. Shared memory and anonymous pages stay taken: shared memory is on the anonymous lists, though the "file"
// figure counts it. A group whose memory.stat does not give both figures has its use unknown, and only its limit
// counts: a load never takes more than that.
std::optional<quint64> GroupRoom(const GroupKind& kind, QByteArray path) {
    std::optional<quint64> room;
    for (;;) {
        const QString folder = kind.folder + QString::fromUtf8(path == "/" ? QByteArray() : path) + u'/';
        bool limited = false;
        const quint64 limit = FiguresFile(folder + QString::fromLatin1(kind.limit)).trimmed().toULongLong(&limited);
        // "max", or a file that is not there (the top group has none).
        if (limited) {
            const QByteArray stat = FiguresFile(folder + QStringLiteral("memory.stat"));
            const std::optional<quint64> active = NamedNumber(stat, kind.activeFile);
            const std::optional<quint64> inactive = NamedNumber(stat, kind.inactiveFile);
            if (active && inactive) {
                const quint64 usage = FiguresFile(folder + QString::fromLatin1(kind.usage)).trimmed().toULongLong();
                // No reserve, unlike MemAvailable's low watermark: that keeps pages free for the system, not a group.
                const quint64 file = *active + *inactive;
                const quint64 used = usage > file ? usage - file : 0;
                Tighten(room, limit > used ? limit - used : 0);
            } else {
                Tighten(room, limit);
            }
        }
        if (path == "/" || path.isEmpty())
            return room;
        const qsizetype slash = path.lastIndexOf('/');
        path = slash <= 0 ? QByteArray("/") : path.left(slash);
    }
}

// The room the process's memory control groups leave: the unified hierarchy's, and the memory controller's of the
// older one, as /proc/self/cgroup names them ("0::/path", "4:memory:/path").
std::optional<quint64> ControlGroupRoom() {
    std::optional<quint64> room;
    for (const QByteArray& line : FiguresFile(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        const qsizetype first = line.indexOf(':'), second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QByteArray path = line.mid(second + 1);
        if (!path.startsWith('/'))
            continue;
        if (controllers.isEmpty()) {
            // Mounted alone, or beside the older hierarchy's folders.
            for (const QString& folder : {QStringLiteral("/sys/fs/cgroup"), QStringLiteral("/sys/fs/cgroup/unified")})
                Tighten(room,
                        GroupRoom({folder, "memory.max", "memory.current", "active_file", "inactive_file"}, path));
        } else if (controllers.split(',').contains("memory")) {
            Tighten(room, GroupRoom({QStringLiteral("/sys/fs/cgroup/memory"), "memory.limit_in_bytes",
                                     "memory.usage_in_bytes", "total_active_file", "total_inactive_file"},
                                    path));
        }
    }
    return room;
}

} // namespace

std::optional<quint64> MemoryRoom() {
    std::optional<quint64> room = AvailableMemory();
    Tighten(room, ProcessLimitRoom(RLIMIT_AS, "VmSize:"));
    Tighten(room, ProcessLimitRoom(RLIMIT_DATA, "VmData:"));
    Tighten(room, ControlGroupRoom());
    return room;
}

bool ExceedsAvailableMemory(quint64 bytes) {
    const std::optional<quint64> room = MemoryRoom();
    return room && bytes > *room;
}

} // namespace platform
