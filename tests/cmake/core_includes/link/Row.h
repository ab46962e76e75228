#pragma once
// "outside" is a link to a folder beside the core's. A ".." after it climbs from where the link points, as the system
// reads the path, so both includes reach a header outside the core; tidying ".." away first would land on the core's
// own text/Own.h. The second is skipped, the file being read already.
// clang-format off
#include "outside/../text/Own.h"
#include "outside/./../text/Own.h"
