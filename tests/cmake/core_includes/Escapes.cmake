# Runs the include check on core files that include headers from folders whose names the compilers escape in their
# line markers: QtCore's QString from a folder whose name holds quotes, a tab and a newline, which must be allowed, and
# a header from a folder whose name holds a byte that is not UTF-8, which Clang escapes and GCC writes as it is:
# Clang's is read and refused, GCC's line cannot be read and stops the check. (CMake itself turns a backslash in a
# path into a slash, so no folder here holds one.)
# Usage: cmake -DCHECK=<CheckCoreIncludes.cmake> -DSETTINGS=<a settings file of the build's> -DBINARY_DIR=<folder>
#              -DCOMPILERS=<C++ compiler>,... -P Escapes.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/RunCheck.cmake)
include(${SETTINGS})
string(ASCII 233 latin1_e)
set(qtcore "${BINARY_DIR}/qt \"6\"\t\ncore")
set(foreign "${BINARY_DIR}/caf${latin1_e}")
file(REMOVE_RECURSE "${BINARY_DIR}")
file(WRITE "${qtcore}/QString" "#pragma once\n")
file(WRITE "${foreign}/Foreign.h" "#pragma once\n")

# Each case: what its core file includes, and what the check must do: pass, or fail with this message.
set(allowed "#include <QString>\n")
set(allowed_wanted "")
set(not_utf8 "#include <Foreign.h>\n")
set(not_utf8_clang "Row\\.h: #include <Foreign\\.h>")
set(not_utf8_gcc "cannot read this line")
string(REPLACE "," ";" COMPILERS "${COMPILERS}")
set(failed "")
foreach(compiler IN LISTS COMPILERS)
  set(kind gcc)
  if(compiler MATCHES "clang")
    set(kind clang)
  endif()
  set(not_utf8_wanted "${not_utf8_${kind}}")
  foreach(case allowed not_utf8)
    set(folder "${BINARY_DIR}/${kind}/${case}")
    file(WRITE "${folder}/core/Row.h" "${${case}}")
    file(WRITE "${folder}/Row.h.cpp" "#include \"${folder}/core/Row.h\"\n")
    file(WRITE "${folder}/settings.cmake" "set(CORE_DIR [[${folder}/core]])
set(GENERATED_DIR [[]])
set(QTCORE_DIR [[${qtcore}]])
set(NLOHMANN_DIRS [[${NLOHMANN_DIRS}]])
set(STANDARD_DIRS [[${STANDARD_DIRS}]])
")
    run_check("${compiler}, ${case}" ${folder}/settings.cmake "${${case}_wanted}" ${compiler} -std=c++20 -I${qtcore}
              -I${foreign} -o ${folder}/Row.o -c ${folder}/Row.h.cpp)
  endforeach()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
