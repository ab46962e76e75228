#include "platform/WindowSettings.h"

#include <cstdint>
#include <limits>

namespace platform {

ControlDescription WindowSettingsDescription(const WindowSettings& s) {
    ControlDescription d;
    d.add(u"Width", s.width)
        .add(u"Height", s.height)
        .add(u"MinimumWidth", s.minimumWidth)
        .add(u"MinimumHeight", s.minimumHeight)
        .add(u"MaximumWidth", s.maximumWidth)
        .add(u"MaximumHeight", s.maximumHeight)
        .add(u"Type", 0)
        .add(u"Title", s.title)
        .add(u"HasCloseButton", s.closeButton)
        .add(u"HasMaximizeButton", s.maximizeButton)
        .add(u"HasMinimizeButton", s.minimizeButton)
        .add(u"HasFullScreenButton", false)
        .add(u"HasTitleBar", true)
        .add(u"Resizeable", s.resizeable)
        .add(u"FullScreen", false)
        .add(u"DefaultLocation", 2)
        .add(u"Visible", s.visible)
        .add(u"HasBackgroundColor", false);
    return d;
}

ControlDescription PlacedControlDescription(const QString& name, int tab, int left, int top, int width, int height,
                                            bool tabStop, QStringView tabStopSetting) {
    ControlDescription d;
    d.add(u"Name", name)
        .add(u"Index", std::int64_t{std::numeric_limits<std::int32_t>::min()}) // in no indexed set of controls
        .add(u"Left", left)
        .add(u"Top", top)
        .add(u"Width", width)
        .add(u"Height", height)
        .add(u"LockLeft", true)
        .add(u"LockTop", true)
        .add(u"LockRight", false)
        .add(u"LockBottom", false)
        .add(u"TabIndex", tab)
        .add(u"TabPanelIndex", 0)
        .add(tabStopSetting, tabStop)
        .add(u"AllowAutoDeactivate", true);
    return d;
}

} // namespace platform
