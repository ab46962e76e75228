#include "platform/Files.h"

#include "platform/Error.h"

#include <QFile>
#include <QSaveFile>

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

} // namespace

QByteArray ReadRegularFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before opening, since merely opening some devices has effects of its own.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0)
        throw PlatformError(SystemReason(errno));
    if (!S_ISREG(info.st_mode))
        RefuseKind(info.st_mode);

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
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(file.errorString());
    if (file.write(bytes) != bytes.size())
        throw PlatformError(file.errorString());
    if (!file.commit())
        throw PlatformError(file.errorString());
}

} // namespace platform
