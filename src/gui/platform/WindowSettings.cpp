/*
 * Turns a WindowSettings value into the window's settings description, which SetProperties then
 * applies to a window.
 */
#include "platform/WindowSettings.h"

#include "platform/Codes.h"

namespace platform {

ControlDescription WindowSettingsDescription(const WindowSettings& s) {
    ControlDescription d;
    // Sizes pass through as given, so the defaults of a 64 minimum and a 32000 maximum reach every
    // window that does not set its own.
    d.add(u"Width", s.width)
        .add(u"Height", s.height)
        .add(u"MinimumWidth", s.minimumWidth)
        .add(u"MinimumHeight", s.minimumHeight)
        .add(u"MaximumWidth", s.maximumWidth)
        .add(u"MaximumHeight", s.maximumHeight)
        .add(u"Type", WindowType::Document)
        .add(u"Title", s.title)
        .add(u"HasCloseButton", s.closeButton)
        .add(u"HasMaximizeButton", s.maximizeButton)
        .add(u"HasMinimizeButton", s.minimizeButton)
        .add(u"HasFullScreenButton", false)
        .add(u"HasTitleBar", true)
        .add(u"Resizeable", s.resizeable)
        .add(u"FullScreen", false)
        .add(u"DefaultLocation", DefaultLocation::MainScreenCentre)
        .add(u"Visible", s.visible)
        .add(u"HasBackgroundColor", false);
    return d;
}

} // namespace platform
