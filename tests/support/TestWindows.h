#pragma once

#include "platform/Window.h"

#include <QApplication>

// Closes every window the program opened and lets Qt delete them, so each test starts with none.
inline void CloseAllWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<platform::Window*>(top))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
