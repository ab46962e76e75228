#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A failure of the platform layer: a kind mismatch, a missing object, a malformed description.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Raised where an object that must exist is missing (a control or window not found).
class NilObjectError : public PlatformError {
public:
    explicit NilObjectError(const QString& what) : PlatformError(what + QStringLiteral(" does not exist")) {}
};

} // namespace platform
