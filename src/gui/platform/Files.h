#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing for the files the user picks. Both throw PlatformError with a reason fit for
// the user.
namespace platform {

// How much memory using a file of the given size takes, the file's own bytes included.
using MemoryNeed = quint64 (*)(quint64 fileBytes);

// The whole content of a regular file, symbolic links followed. Anything else (a folder, a pipe, a device) fails
// at once without being read, so a pipe cannot block the program and a device cannot feed it without end. A file
// whose use (need, or by default the file's bytes alone) would not fit in the memory available now fails as too
// large to load, also before it is read.
QByteArray ReadRegularFile(const QString& path, MemoryNeed need = nullptr);

// Creates the file or replaces it whole. The bytes go to a new file beside it that then takes its place, so a
// failed write leaves an existing file as it was; only where the folder cannot take a new file is the file
// written in place. An existing item that is not a regular file is refused, not replaced.
void WriteFileReplacing(const QString& path, const QByteArray& bytes);

} // namespace platform
