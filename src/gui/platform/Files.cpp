#include "platform/Files.h"

#include "platform/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// The memory that can be taken now without pushing other programs out: the kernel's own estimate. Where the
// system gives none, the machine's memory.
std::optional<quint64> AvailableMemory() {
    QFile info(QStringLiteral("/proc/meminfo"));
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

// A file whose use needs more memory than is available can only fail, and only after a long wait, or get the
// program ended by the system with the user's work in it.
bool LargerThanMemory(off_t size, MemoryNeed need) {
    const std::optional<quint64> available = AvailableMemory();
    const auto bytes = static_cast<quint64>(size);
    return available && (need ? need(bytes) : bytes) > *available;
}

// Why writing the file failed, in the user's words: a full disk is said as such, and a short write that the system
// gave no reason for still says what went wrong.
QString WriteFailure(const QString& path, const QString& reason, qint64 size) {
    struct statvfs disk {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::statvfs(folder.constData(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < static_cast<unsigned long long>(size))
        return QStringLiteral("the disk is full");
    if (reason.isEmpty() || reason == u"Unknown error")
        return QStringLiteral("not everything could be written to the file");
    return reason;
}

} // namespace

QByteArray ReadRegularFile(const QString& path, MemoryNeed need) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening, since merely opening some devices has effects of its own.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        throw PlatformError(SystemReason(errno));
    if (!S_ISREG(info.st_mode))
        RefuseKind(info.st_mode);
    if (LargerThanMemory(info.st_size, need))
        throw PlatformError(QStringLiteral("the file is too large to load"));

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
    // Memory that runs out all the same raises std::bad_alloc, which loading reports as a file too large.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(file.errorString());
    return bytes;
}

void WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        RefuseKind(info.st_mode);

    QSaveFile file(path);
    // A writable file in a folder where the user may not create files can still be replaced.
    file.setDirectWriteFallback(true);
    // Unbuffered, so a failed write is seen here: a write that fails only when a buffer is flushed on commit would
    // not stop the new file from taking the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw PlatformError(file.errorString());
    if (file.write(bytes) != bytes.size())
        throw PlatformError(WriteFailure(path, file.errorString(), bytes.size()));
    if (!file.commit())
        throw PlatformError(WriteFailure(path, file.errorString(), bytes.size()));
}

} // namespace platform
