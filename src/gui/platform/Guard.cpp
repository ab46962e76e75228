#include "platform/Guard.h"

#include "platform/Dialogs.h"

#include <QString>

namespace platform {

void ReportUncaught(const std::exception& failure) {
    // Showing the message must not throw back into the event loop either.
    try {
        Dialogs::ShowMessage(QString::fromUtf8(failure.what()));
    } catch (...) {
    }
}

void ReportUncaughtUnknown() {
    try {
        Dialogs::ShowMessage(QStringLiteral("An unexpected failure occurred."));
    } catch (...) {
    }
}

} // namespace platform
