#pragma once

// The output window's 7 controls, one row each in tab order (see platform/ControlTable.h), at the opening size of
// 900 x 622: X(tab, name, Kind, Event, left, top, width, height, text or caption, lock left, lock top, lock right,
// lock bottom). The text areas widen with the window; the buttons follow the bottom edge, and "Exit Prompts" the
// right edge.
#define VESMIRA_PROMPT_CONTROLS(X)                                                                                     \
    X(0, lblPromptOutput, Label, None, 20, 20, 400, 20, u"Prompt", true, true, false, false)                           \
    X(1, txtPromptOutput, TextArea, None, 20, 42, 860, 250, u"", true, true, true, false)                              \
    X(2, lblJsonOutput, Label, None, 20, 308, 400, 20, u"JSON", true, true, false, false)                              \
    X(3, txtJsonOutput, TextArea, None, 20, 330, 860, 230, u"", true, true, true, false)                               \
    X(4, btnPromptCopy, PushButton, Pressed, 20, 572, 120, 30, u"Copy Prompt", true, false, false, true)               \
    X(5, btnJsonCopy, PushButton, Pressed, 152, 572, 120, 30, u"Copy JSON", true, false, false, true)                  \
    X(6, btnExit, PushButton, Pressed, 760, 572, 120, 30, u"Exit Prompts", false, false, true, true)
