#include "platform/Files.h"

#include "platform/Error.h"
#include "platform/Memory.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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

// Why a step of writing failed, in the user's words. A full disk is said as such; anything else keeps the system's
// own reason.
QString WriteReason(int error) {
    if (error == ENOSPC)
        return QStringLiteral("the disk is full");
    return SystemReason(error);
}

[[noreturn]] void RefuseNewFile(int error) {
    if (error == EACCES || error == EPERM)
        throw PlatformError(QStringLiteral("permission denied: no new file may be created in this folder"));
    throw PlatformError(WriteReason(error));
}

// The file that a save writes: a name in a folder reached without any link.
struct SaveTarget {
    QByteArray folder;
    QByteArray file;
};

// Follows links the way the system does: each link's text is read from its own real folder, so that ".." after a
// linked folder leads where the system would go, not where the path's text seems to lead.
SaveTarget ResolveLinks(QByteArray path) {
    for (int links = 0;; ++links) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
        char* real = ::realpath(folder.constData(), nullptr);
        if (!real)
            throw PlatformError(WriteReason(errno));
        SaveTarget target{QByteArray(real), {}};
        std::free(real);
        target.file = (target.folder == "/" ? QByteArray() : target.folder) + '/' + path.mid(slash + 1);
        struct stat info {};
        if (::lstat(target.file.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        if (links == 40)
            throw PlatformError(SystemReason(ELOOP));
        char text[PATH_MAX];
        const ssize_t length = ::readlink(target.file.constData(), text, sizeof text);
        if (length < 0)
            throw PlatformError(SystemReason(errno));
        if (length == sizeof text)
            throw PlatformError(SystemReason(ENAMETOOLONG));
        path = QByteArray(text, length);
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
// until `make` finds one free, and gives back the name it made.
template <typename Make> QByteArray MakeFreshName(const QByteArray& folder, Make make) {
    const QByteArray prefix = folder + "/.vesmira-";
    for (int attempt = 0;; ++attempt) {
        QByteArray candidate = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (make(candidate.constData()))
            return candidate;
        const int error = errno;
        if (error != EEXIST || attempt == 100)
            RefuseNewFile(error);
    }
}

// The new file, in the target's folder. Where the file system allows, it has no name until it is whole, so that
// nothing is left behind whatever stops the save; elsewhere it has a hidden name of its own from the start. It is
// removed again unless it has taken the target's place.
class NewFile {
public:
    // `replaced` is the file that this one is to replace, or null for a new file.
    NewFile(const QByteArray& folder, const struct stat* replaced) : folder(folder) {
        // Until it has the old file's permissions, only its owner may open it; a new file gets the mode that the
        // umask gives new files.
        const mode_t mode = replaced ? 0600 : 0666;
        // An unnamed file can only be named later through /proc.
        if (::access("/proc/self/fd", F_OK) == 0) {
            fd = ::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
            // Anything but a file system or kernel without unnamed files is the folder's answer for any new file.
            if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                RefuseNewFile(errno);
        }
        if (fd < 0)
            name = MakeFreshName(folder, [this, mode](const char* candidate) {
                fd = ::open(candidate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
                return fd >= 0;
            });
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

    // On the disk before it takes the target's place, so that a crash leaves the old file or the new one whole.
    void replace(const QByteArray& target) {
        // A file system that cannot sync has nothing to sync.
        if (::fsync(fd) != 0 && errno != EINVAL)
            throw PlatformError(WriteReason(errno));
        if (name.isEmpty()) {
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
            name = MakeFreshName(folder, [&self](const char* candidate) {
                return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate, AT_SYMLINK_FOLLOW) == 0;
            });
        }
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0 && errno != EINTR)
            throw PlatformError(WriteReason(errno));
        if (::rename(name.constData(), target.constData()) != 0) {
            const int error = errno;
            // For instance another user's file in a shared folder (the sticky bit).
            if (error == EACCES || error == EPERM)
                throw PlatformError(QStringLiteral("permission denied: the file may not be replaced"));
            throw PlatformError(WriteReason(error));
        }
        name.clear();
        // So that the new name holds after a power loss. The preset is in place already, so this cannot fail the
        // save.
        const int synced = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (synced >= 0) {
            ::fsync(synced);
            ::close(synced);
        }
    }

private:
    QByteArray folder;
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

    NewFile file(target.folder, replacing ? &info : nullptr);
    file.write(bytes);
    file.replace(target.file);
}

void SetWriteCall(WriteCall call) {
    WriteCallSlot() = std::move(call);
}

} // namespace platform
