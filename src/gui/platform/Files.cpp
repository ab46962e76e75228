#include "platform/Files.h"

#include "platform/Error.h"
#include "platform/Memory.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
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

// The new file, in the target's folder under a short name of its own (the target's name may already be as long as
// the file system allows). It is removed again unless it has taken the target's place.
class NewFile {
public:
    // `replaced` is the file that this one is to replace, or null for a new file.
    NewFile(const QString& folder, const struct stat* replaced) {
        const QByteArray prefix = QFile::encodeName(folder) + "/.vesmira-";
        for (int attempt = 0;; ++attempt) {
            QByteArray candidate = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            // Until it has the old file's permissions, only its owner may open it; a new file gets the mode that the
            // umask gives new files.
            fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaced ? 0600 : 0666);
            if (fd >= 0) {
                name = std::move(candidate);
                break;
            }
            const int error = errno;
            if (error == EACCES || error == EPERM)
                throw PlatformError(QStringLiteral("permission denied: no new file may be created in this folder"));
            if (error != EEXIST || attempt == 100)
                throw PlatformError(WriteReason(error));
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

    // On the disk before it takes the target's place, so that a crash leaves the old file or the new one whole.
    void replace(const QByteArray& target) {
        // A file system that cannot sync has nothing to sync.
        if (::fsync(fd) != 0 && errno != EINVAL)
            throw PlatformError(WriteReason(errno));
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0 && errno != EINTR)
            throw PlatformError(WriteReason(errno));
        if (::rename(name.constData(), target.constData()) != 0) {
            const int error = errno;
            // For instance another user's file in a shared folder (the sticky bit), or a file marked immutable.
            if (error == EACCES || error == EPERM)
                throw PlatformError(QStringLiteral("permission denied: the file may not be replaced"));
            throw PlatformError(WriteReason(error));
        }
        name.clear();
    }

private:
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
    QFileInfo target(path);
    for (int links = 0; target.isSymLink(); ++links) {
        if (links == 40)
            throw PlatformError(SystemReason(ELOOP));
        target.setFile(target.symLinkTarget());
    }
    const QByteArray native = QFile::encodeName(target.filePath());
    struct stat info {};
    const bool replacing = ::stat(native.constData(), &info) == 0;
    if (replacing && !S_ISREG(info.st_mode))
        RefuseKind(info.st_mode);

    NewFile file(target.absolutePath(), replacing ? &info : nullptr);
    file.write(bytes);
    file.replace(native);
}

void SetWriteCall(WriteCall call) {
    WriteCallSlot() = std::move(call);
}

} // namespace platform
