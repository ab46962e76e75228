#pragma once

// The About window's 7 controls, one row each in tab order (see platform/ControlTable.h), which is not their order
// on screen: X(tab, name, Kind, Event, left, top, width, height, text or caption, look, text colour). The first
// three labels hold placeholder texts only until Opening puts in the program name, the version and the credits.
#define VESMIRA_ABOUT_CONTROLS(X)                                                                                      \
    X(0, lblProgramName, Label, None, 10, 7, 212, 35, u"Program Name", (Look{.fontSize = 20}), BlackText)              \
    X(1, lblVersionNumber, Label, None, 10, 54, 212, 27, u"Version Number", (Look{.fontSize = 16}), BlackText)         \
    X(2, lblCopywrite, Label, None, 10, 93, 212, 59, u"Copywrite Information\r",                                       \
      (Look{.fontSize = 12, .multiline = true, .tabStop = false}), BlackText)                                          \
    X(3, Button1, PushButton, Pressed, 81, 356, 80, 22, u"OK", (Look{.fontSize = 12}), NoColours)                      \
    X(4, lblLink, Label, MouseDown, 20, 198, 200, 20, Links::WebSiteLabel,                                             \
      (Look{.underline = true, .initialParent = true}), BlueText)                                                      \
    X(5, imgDonate, ImageViewer, MouseDown, 24, 239, 190, 105, u"", (Look{.initialParent = true}), NoColours)          \
    X(6, btnLicense, PushButton, Pressed, 52, 164, 130, 22, u"License Agreement", (Look{.fontSize = 12}), NoColours)
