#pragma once

#include <QString>

// What loading a file may take of the machine's memory, checked before the program takes it: a load that needs more
// than is available can only fail after a long wait, or get the program ended by the system with the user's work in it.
namespace platform {

// Whether taking this many more bytes now would push other programs out: more than the kernel's estimate of the
// memory available (MemAvailable), or where the system gives none, than the machine's memory.
bool ExceedsAvailableMemory(quint64 bytes);

// The most memory that a one-line text field takes to show this text: its own copies of it and the line laid out
// whole, including what drawing it first adds. Measured with Qt 6.4 at 70 bytes a UTF-16 unit for a text in one
// script and direction, up to 162 where the script or the direction changes at every character; counted with a margin.
inline quint64 ShownTextMemory(const QString& text) {
    constexpr quint64 PerUnit = 256;
    return PerUnit * static_cast<quint64>(text.size());
}

// Test seam: while set, the file read in place of /proc/meminfo, so that a test sets the memory available.
void SetMemoryInfoFile(const QString& path);

} // namespace platform
