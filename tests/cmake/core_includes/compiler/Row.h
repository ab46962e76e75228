#pragma once
// Four includes reach outside the core: headers in the compiler's own folders that are not the standard library's,
// two of them read before through <cstdio> and <ctime>.
// clang-format off
#include <cstdio>
#include <ctime>
#include <features.h>
#include <unistd.h>
#include <bits/time.h>
#include <sys/time.h>
