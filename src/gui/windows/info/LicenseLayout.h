#pragma once

// The licence window's 2 controls, one row each in tab order (see platform/ControlTable.h):
// X(tab, name, Kind, Event, left, top, width, height, text or caption, colours).
#define VESMIRA_LICENSE_CONTROLS(X)                                                                                    \
    X(0, txtLicense, TextArea, None, 20, 20, 440, 310, u"", platform::StandardColours<platform::TextArea>())           \
    X(1, btnOK, ColorButton, Pressed, 190, 350, 100, 30, u"OK", OkColours())
