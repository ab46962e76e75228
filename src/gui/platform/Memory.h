#pragma once

#include <QString>

#include <optional>

// What loading a file may take of the machine's memory, checked before the program takes it: a load that needs more
// than the process has room for can only fail after a long wait, fail silently inside Qt's text layout, or get the
// program ended by the system with the user's work in it.
namespace platform {

// The most memory this process can take now: the tightest of
// - the kernel's estimate of the memory available without pushing other programs out (MemAvailable), or where the
//   system gives none, the machine's memory;
// - the room under the address-space limit (RLIMIT_AS): the limit less the process's current size (VmSize), or the
//   whole limit where the size cannot be read;
// - the room under the data limit (RLIMIT_DATA): the limit less the process's data (VmData), or the whole limit where
//   that cannot be read;
// - the room its memory control groups leave: for each group from its own up to the top, the limit less what the
//   group uses (memory.max and memory.current; under the older hierarchy memory.limit_in_bytes and
//   memory.usage_in_bytes) other than its file pages, active and inactive, which the system reclaims before it
//   refuses the group memory (active_file and inactive_file in the group's memory.stat; under the older hierarchy
//   total_active_file and total_inactive_file). Where memory.stat does not give both, the group's whole limit.
// Nothing when none of them can be read.
std::optional<quint64> MemoryRoom();

// Whether taking this many more bytes now would not fit in MemoryRoom().
bool ExceedsAvailableMemory(quint64 bytes);

// The most memory that a one-line text field takes to show this text: its own copies of it and the line laid out
// whole, including what drawing it first adds. Measured with Qt 6.4 at 70 bytes a UTF-16 unit for a text in one
// script and direction, up to 162 where the script or the direction changes at every character; counted with a margin.
inline quint64 ShownTextMemory(const QString& text) {
    constexpr quint64 PerUnit = 256;
    return PerUnit * static_cast<quint64>(text.size());
}

} // namespace platform
