#pragma once

#include <exception>
#include <type_traits>
#include <utility>

// No exception may cross Qt's event loop. Every handler the platform calls runs inside Guarded: a failure
// that escapes it is shown to the user in a message box and the program goes on.
namespace platform {

void ReportUncaught(const std::exception& failure);
void ReportUncaughtUnknown();

template <typename F> void Guarded(F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& failure) {
        ReportUncaught(failure);
    } catch (...) {
        ReportUncaughtUnknown();
    }
}

template <typename F, typename R> R Guarded(F&& handler, R onFailure) {
    try {
        return std::forward<F>(handler)();
    } catch (const std::exception& failure) {
        ReportUncaught(failure);
    } catch (...) {
        ReportUncaughtUnknown();
    }
    return onFailure;
}

} // namespace platform
