#pragma once
// Includes the X11/Xlib.h after the core's, outside the core.
#include_next <X11/Xlib.h>
