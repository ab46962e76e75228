#include "platform/Files.h"

#include "platform/Error.h"
#include "platform/Memory.h"
#include "platform/SystemFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

[[noreturn]] void RefuseKind(mode_t mode) {
    throw PlatformError(QStringLiteral("the chosen item is %1, not a file").arg(KindOf(mode)));
}

WriteCall& WriteCallSlot() {
    static WriteCall call;
    return call;
}

UnnamedFileFault& UnnamedFileFaultSlot() {
    static UnnamedFileFault fault;
    return fault;
}

// Why a step of writing failed, in the user's words. A full disk is said as such; anything else keeps the system's
// own reason.
QString WriteReason(int error) {
    if (error == ENOSPC)
        return QStringLiteral("the disk is full");
    return SystemReason(error);
}

// The file that a save writes: a name in a folder reached without any link.
struct SaveTarget {
    QByteArray folder;
    QByteArray file;
    // Whether a link led to another folder than the one the chosen path names, which the user then cannot know as
    // "this folder".
    bool elsewhere = false;
};

[[noreturn]] void RefuseNewFile(int error, const SaveTarget& target) {
    if ((error == EACCES || error == EPERM) && target.elsewhere)
        throw PlatformError(QStringLiteral("permission denied: no new file may be created in the folder %1")
                                .arg(QFile::decodeName(target.folder)));
    if (error == EACCES || error == EPERM)
        throw PlatformError(QStringLiteral("permission denied: no new file may be created in this folder"));
    throw PlatformError(WriteReason(error));
}

// The user whose rights the system checks a file's use with: the effective user, unless set apart for files.
uid_t FileSystemUser() {
    // A user that cannot be set changes nothing and gives back the current one.
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

// The id that the system shows for every owner that the user namespace does not map; where it cannot be read, the
// system's default.
uid_t OverflowUser() {
    bool ok = false;
    const uint id = SystemFile(QStringLiteral("/proc/sys/fs/overflowuid")).value_or(QByteArray()).trimmed().toUInt(&ok);
    return ok ? static_cast<uid_t>(id) : uid_t(65534);
}

// Whether the owner that a file shows is surely the user of that id. Every owner that the process's user namespace
// does not map shows as the overflow id, so that such owners can be told apart neither from each other nor from a
// user who has that id. Not known, then: an id in no inside range of /proc/self/uid_map ("inside outside count" a
// line, and a line that cannot be read maps nothing), and the overflow id unless the map maps every id, as outside
// any namespace ("0 0 4294967295"). Where the map cannot be read (no /proc, or a partial one in a sandbox), only the
// overflow id is taken as not known: every other owner shows as it is.
bool KnownOwner(uid_t id) {
    const std::optional<QByteArray> map = SystemFile(QStringLiteral("/proc/self/uid_map"));
    if (!map)
        return id != OverflowUser();
    bool inside = false;
    quint64 mapped = 0;
    for (const QByteArray& line : map->split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        quint64 numbers[3] = {};
        bool read = words.size() == 3;
        for (qsizetype i = 0; read && i < 3; ++i)
            numbers[i] = words[i].toULongLong(&read);
        if (!read)
            continue;
        const quint64 first = numbers[0], count = numbers[2];
        inside = inside || (id >= first && id - first < count);
        mapped += count;
    }
    return inside && (id != OverflowUser() || mapped >= 4294967295ULL);
}

// Reads the text of a link found in `folder`, a folder reached without any link. Links are counted over the whole
// path. In a sticky folder that everyone may write, a link is followed only if it belongs to the user or to the
// folder's owner, so that one planted there by another user cannot lead the save to a file of the user's own. This
// holds for every link on the path and whatever the system's protected-links setting; the system itself checks only
// the last link, and only while that setting is on. An owner that is not known (KnownOwner) is neither.
QByteArray ReadLink(const QByteArray& folder, const QByteArray& link, const struct stat& info, int& links,
                    bool toFolder) {
    if (++links > 40)
        throw PlatformError(SystemReason(ELOOP));
    struct stat holder {};
    if (::stat(folder.constData(), &holder) != 0)
        throw PlatformError(WriteReason(errno));
    const bool shared = (holder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (shared && !(KnownOwner(info.st_uid) && (info.st_uid == FileSystemUser() || info.st_uid == holder.st_uid)))
        throw PlatformError(toFolder ? QStringLiteral("permission denied: the link to the folder belongs to another "
                                                      "user")
                                     : QStringLiteral("permission denied: the link belongs to another user"));
    char text[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), text, sizeof text);
    if (length < 0)
        throw PlatformError(SystemReason(errno));
    if (length == sizeof text)
        throw PlatformError(SystemReason(ENAMETOOLONG));
    return QByteArray(text, length);
}

// The folder a path names, without links, as realpath gives it: from the working folder when the path is relative,
// "." skipped, ".." taken from the real folder reached so far. Every name must be a folder (realpath takes a file as
// the last, which then fails as the new file's folder with the same reason). realpath reads each link with readlink,
// which no protected-links setting of the system stops: here each goes through ReadLink.
QByteArray RealFolder(const QByteArray& path, int& links) {
    QByteArray real; // empty for the root
    if (!path.startsWith('/')) {
        char* current = ::getcwd(nullptr, 0);
        if (!current)
            throw PlatformError(WriteReason(errno));
        real = current;
        std::free(current);
        if (real == "/")
            real.clear();
    }
    // The names still to walk, the next one last.
    QList<QByteArray> pending = path.split('/');
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeLast();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            real.truncate(std::max<qsizetype>(real.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray next = real + '/' + name;
        struct stat info {};
        if (::lstat(next.constData(), &info) != 0)
            throw PlatformError(WriteReason(errno));
        if (S_ISLNK(info.st_mode)) {
            const QByteArray text = ReadLink(real.isEmpty() ? QByteArray("/") : real, next, info, links, true);
            const QList<QByteArray> names = text.split('/');
            pending.append(QList<QByteArray>(names.rbegin(), names.rend()));
            if (text.startsWith('/'))
                real.clear();
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            throw PlatformError(WriteReason(ENOTDIR));
        real = next;
    }
    return real.isEmpty() ? QByteArray("/") : real;
}

// Follows links the way the system does: each link's text is read from its own real folder, so that ".." after a
// linked folder leads where the system would go, not where the path's text seems to lead.
SaveTarget ResolveLinks(QByteArray path) {
    int links = 0;
    QByteArray chosenFolder;
    for (;;) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        SaveTarget target{RealFolder(folder, links), {}};
        if (chosenFolder.isEmpty())
            chosenFolder = target.folder;
        target.elsewhere = target.folder != chosenFolder;
        target.file = (target.folder == "/" ? QByteArray() : target.folder) + '/' + path.mid(slash + 1);
        struct stat info {};
        if (::lstat(target.file.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        path = ReadLink(target.folder, target.file, info, links, false);
        if (!path.startsWith('/'))
            path = target.folder + '/' + path;
    }
}

// A file the user may not write is not replaced, though the folder would let a new file take its place. Opening it
// for writing, without truncating, asks the system with the user's own rights and changes nothing.
void RefuseReadOnly(const QByteArray& file) {
    const int fd = ::open(file.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno == EACCES || errno == EPERM)
        throw PlatformError(QStringLiteral("permission denied: the file is read-only"));
}

// Tries short names of its own in the folder (the target's name may already be as long as the file system allows)
// until `make` finds one free, and gives back the name it made; an empty name, with errno set, when `make` fails
// otherwise or no free name turns up.
template <typename Make> QByteArray MakeFreshName(const QByteArray& folder, Make make) {
    const QByteArray prefix = folder + "/.vesmira-";
    for (int attempt = 0; attempt <= 100; ++attempt) {
        QByteArray candidate = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (make(candidate.constData()))
            return candidate;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// An unnamed file in the folder, or -1 with errno set.
int OpenUnnamed(const QByteArray& folder, mode_t mode) {
    if (UnnamedFileFaultSlot().making != 0) {
        errno = UnnamedFileFaultSlot().making;
        return -1;
    }
    // It can only be named later through /proc; without it, the system is taken as having no unnamed files.
    if (::access("/proc/self/fd", F_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
}

// Gives the unnamed file open as fd the name `name`; false with errno set when the system does not.
bool NameUnnamed(int fd, const char* name) {
    if (UnnamedFileFaultSlot().naming != 0) {
        errno = UnnamedFileFaultSlot().naming;
        return false;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
}

// The new file, in the target's folder. Where the system allows, it has no name while it is written, so that a
// program killed meanwhile leaves nothing behind; once whole it gets a hidden name of its own, which a kill before
// the rename leaves behind. Otherwise it has that hidden name from the start. It is removed again unless it has
// taken the target's place.
class NewFile {
public:
    enum class Kind { UnnamedWherePossible, Named };

    // `replaced` is the file that this one is to replace, or null for a new file.
    NewFile(const SaveTarget& target, const struct stat* replaced, Kind kind) : target(target) {
        // Until it has the old file's permissions, only its owner may open it; a new file gets the mode that the
        // umask gives new files.
        const mode_t mode = replaced ? 0600 : 0666;
        if (kind == Kind::UnnamedWherePossible) {
            fd = OpenUnnamed(target.folder, mode);
            // Anything but a file system or kernel without unnamed files is the folder's answer for any new file.
            if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                RefuseNewFile(errno, target);
        }
        if (fd < 0) {
            name = MakeFreshName(target.folder, [this, mode](const char* candidate) {
                fd = ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                return fd >= 0;
            });
            if (name.isEmpty())
                RefuseNewFile(errno, target);
        }
        // Where permissions cannot be set (some removable disks), the file keeps the ones it has.
        if (replaced)
            ::fchmod(fd, replaced->st_mode & 0777);
    }
    ~NewFile() {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Straight to the system, unbuffered, so that every failed write is seen here.
    void write(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            const qint64 written =
                WriteCallSlot() ? WriteCallSlot()(fd, data, left) : ::write(fd, data, static_cast<size_t>(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throw PlatformError(WriteReason(errno));
            if (written == 0)
                throw PlatformError(QStringLiteral("not everything could be written to the file"));
            data += written;
            left -= written;
        }
    }

    // On the disk before it takes the target's place, so that a crash leaves the old file or the new one whole; and
    // named. False when an unnamed file cannot be named, whatever the reason: the text then goes to a file named from
    // the start, which gets the folder's own answer where there is one (no room or no quota left for another name)
    // and is made where only the naming was refused (a partial /proc, or linking refused in a sandbox).
    bool settle() {
        // A file system that cannot sync has nothing to sync.
        if (::fsync(fd) != 0 && errno != EINVAL)
            throw PlatformError(WriteReason(errno));
        if (name.isEmpty())
            name = MakeFreshName(target.folder, [this](const char* candidate) { return NameUnnamed(fd, candidate); });
        return !name.isEmpty();
    }

    // Takes the target's place once settled.
    void replace() {
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0 && errno != EINTR)
            throw PlatformError(WriteReason(errno));
        if (::rename(name.constData(), target.file.constData()) != 0) {
            const int error = errno;
            // For instance another user's file in a shared folder (the sticky bit).
            if (error == EACCES || error == EPERM)
                throw PlatformError(QStringLiteral("permission denied: the file may not be replaced"));
            throw PlatformError(WriteReason(error));
        }
        name.clear();
        // So that the new name holds after a power loss. The preset is in place already, so this cannot fail the
        // save.
        const int synced = ::open(target.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (synced >= 0) {
            ::fsync(synced);
            ::close(synced);
        }
    }

private:
    SaveTarget target;
    int fd = -1;
    QByteArray name;
};

} // namespace

QByteArray ReadRegularFile(const QString& path, MemoryNeed need) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening, since merely opening some devices has effects of its own.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        throw PlatformError(SystemReason(errno));
    if (!S_ISREG(info.st_mode))
        RefuseKind(info.st_mode);
    if (ExceedsAvailableMemory(need(static_cast<quint64>(info.st_size))))
        throw PlatformError(TooLargeToLoad);

    // Non-blocking, in case the path became a pipe since: the check below then refuses it instead of waiting.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw PlatformError(SystemReason(errno));
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw PlatformError(SystemReason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        RefuseKind(info.st_mode);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw PlatformError(file.errorString());
    }
    // Memory that runs out all the same raises std::bad_alloc, which loading reports as TooLargeToLoad.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(file.errorString());
    return bytes;
}

void WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    // A link's target gets the new text, and the link stays.
    const SaveTarget target = ResolveLinks(QFile::encodeName(path));
    struct stat info {};
    const bool replacing = ::stat(target.file.constData(), &info) == 0;
    if (replacing) {
        if (!S_ISREG(info.st_mode))
            RefuseKind(info.st_mode);
        RefuseReadOnly(target.file);
    }

    const struct stat* replaced = replacing ? &info : nullptr;
    std::optional<NewFile> file;
    file.emplace(target, replaced, NewFile::Kind::UnnamedWherePossible);
    file->write(bytes);
    if (!file->settle()) {
        // The text goes again to a file named from the start, as where the system has no unnamed files.
        file.emplace(target, replaced, NewFile::Kind::Named);
        file->write(bytes);
        file->settle();
    }
    file->replace();
}

void SetUnnamedFileFault(UnnamedFileFault fault) {
    UnnamedFileFaultSlot() = fault;
}

void SetWriteCall(WriteCall call) {
    WriteCallSlot() = std::move(call);
}

} // namespace platform
