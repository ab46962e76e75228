#pragma once
// Includes the core's X11/Xlib.h and X11/Xutil.h, found in the core's include folder, which include the next
// X11/Xlib.h, outside the core.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
