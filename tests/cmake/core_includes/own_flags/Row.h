#pragma once
// Four includes reach outside the core, each only under a setting made on the core's target itself, after its check
// was added (see the fixture's CMakeLists.txt): a definition, an option, an include folder and the language standard.
// clang-format off
#ifdef FIXTURE_DEFINED
#include <QtGui/QColor>
#endif
#ifndef __cpp_exceptions
#include <QtGui/QFont>
#endif
#if __has_include(<Own.h>)
#include <Own.h>
#endif
#if __cplusplus > 202002L
#include <QtGui/QPen>
#endif
