#pragma once
// The core is given foreign/text as an -iquote folder, which a quoted name searches before the core's include folder
// and a bracketed name does not. Two includes reach outside the core: the quoted ones. The last two are skipped, the
// files being read already.
// clang-format off
#include "Own.h"
#include <Own.h>
#include "./Own.h"
#include <./Own.h>
