#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The files of /proc and /sys that the platform layer reads for what the system tells of this process: its memory
// and limits, and its user namespace's id map.
namespace platform {

// The file at this path of /proc or /sys, whole; nothing where it cannot be opened. These are small.
std::optional<QByteArray> SystemFile(const QString& path);

// Test seam: while set, /proc and /sys are read under this folder (its proc/... and sys/...), so that a test sets
// what the system tells; a file missing there stands for one that the system does not give. The process's limits
// and owners themselves are always its own.
void SetSystemRoot(const QString& root);

} // namespace platform
