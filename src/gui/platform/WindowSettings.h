#pragma once

#include "platform/ControlDescription.h"

#include <QString>

namespace platform {

// What differs between the program's windows; every window is an ordinary top-level window with a title bar,
// no full-screen button, centred on the main screen when it opens, and no painted background.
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

// The entries every control description begins with: its name, place and size, locked to the left and top edges,
// its tab order and tab stop (or another Boolean setting in that place, such as an image viewer's AllowTabStop).
ControlDescription PlacedControlDescription(const QString& name, int tab, int left, int top, int width, int height,
                                            bool tabStop = true, QStringView tabStopSetting = u"TabStop");

} // namespace platform
