#pragma once

#include "platform/ControlDescription.h"

#include <QString>

namespace platform {

// What differs between the program's windows; every window is an ordinary top-level window with a title bar,
// no full-screen button, centred on the main screen when it opens, and no painted background. Sizes are of the
// content area, in logical pixels.
struct WindowSettings {
    int width = 0;
    int height = 0;
    int minimumWidth = 64;
    int minimumHeight = 64;
    int maximumWidth = 32000;
    int maximumHeight = 32000;
    QString title;
    bool closeButton = true;
    bool maximizeButton = true;
    bool minimizeButton = true;
    bool resizeable = true;
    bool visible = false;
};

// The window's settings description: the same eighteen settings in the same order for every window.
ControlDescription WindowSettingsDescription(const WindowSettings& settings);

} // namespace platform
