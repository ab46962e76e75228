#pragma once
// Given the same settings on its target as own_flags, after its check was added, and a private include folder of its
// own: it builds only where its check has them too.
// clang-format off
#ifndef FIXTURE_DEFINED
#error The core's definitions do not reach its check.
#endif
#ifdef __cpp_exceptions
#error The core's options do not reach its check.
#endif
#if __cplusplus <= 202002L
#error The core's language standard does not reach its check.
#endif
#include <Private.h>
