#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Whole-file reading and writing for the files the user picks. Both throw PlatformError with a reason fit for
// the user.
namespace platform {

// How much memory using a file of the given size takes, the file's own bytes included.
using MemoryNeed = quint64 (*)(quint64 fileBytes);

// The whole content of a regular file, symbolic links followed. Anything else (a folder, a pipe, a device) fails
// at once without being read, so a pipe cannot block the program and a device cannot feed it without end. A file
// whose use (as need tells) would not fit in the memory available now fails as too large to load, also before it
// is read.
QByteArray ReadRegularFile(const QString& path, MemoryNeed need);

// The reason given when a file would not fit in memory, whether that is seen before reading, before its content is
// shown, or as memory runs out.
inline constexpr QLatin1StringView TooLargeToLoad("the file is too large to load");

// Creates the file or replaces it whole. The bytes go to a new file beside it that then takes its place, so
// whatever fails leaves an existing file as it was; where the folder cannot take a new file, the save fails. Where
// the system allows, the new file has no name until it is whole; where it cannot be named then, the bytes are
// written again to a file with a hidden name of its own. Symbolic links are followed as the system resolves them,
// but in a sticky folder that everyone may write, a link that belongs neither to the user nor to the folder's owner
// is refused and nothing is changed. That holds for every link on the path, whatever the system's protected-links
// setting, which checks only the last link; an owner that the user namespace does not map, shown as the overflow
// user, is neither. The file a link leads to is written and the old file's permissions are kept. An existing item that
// is not a regular file, or a file the user may not write, is refused, not replaced.
void WriteFileReplacing(const QString& path, const QByteArray& bytes);

// Test seam: while set, stands in for the system's write call on the new file (same contract: the count written,
// or -1 with errno set), so that a test can make the disk fill up.
using WriteCall = std::function<qint64(int fd, const char* data, qint64 size)>;
void SetWriteCall(WriteCall call);

// Test seam: makes unnamed files fail as some systems do. A `making` error other than 0 is what making an unnamed
// file gets (EOPNOTSUPP where the file system has none); a `naming` error other than 0 is what naming one gets once
// it is written (ENOENT where /proc is partial, EPERM where linking is refused).
struct UnnamedFileFault {
    int making = 0;
    int naming = 0;
};
void SetUnnamedFileFault(UnnamedFileFault fault);

} // namespace platform
