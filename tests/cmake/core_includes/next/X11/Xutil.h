#pragma once
// Includes the X11/Xlib.h after the core's folder, outside the core; included after X11/Xlib.h, it was read already.
#include_next <X11/Xlib.h>
