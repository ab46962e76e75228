# Runs the include check on a core file that includes <nlohmann/json.hpp>, with nlohmann_json's target giving a folder
# without it (the compiler's own copy is then allowed), giving a folder with it (a copy elsewhere is then not), and
# where neither holds it (the check says so).
# Usage: cmake -DCHECK=<CheckCoreIncludes.cmake> -DSETTINGS=<a settings file of the build's> -DBINARY_DIR=<folder>
#              -DCOMPILER=<C++ compiler> -P JsonFolders.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/RunCheck.cmake)
include(${SETTINGS})
file(REMOVE_RECURSE "${BINARY_DIR}")
set(core "${BINARY_DIR}/core")
file(WRITE "${core}/Row.h" "#include <nlohmann/json.hpp>\n")
file(WRITE "${BINARY_DIR}/Row.h.cpp" "#include \"${core}/Row.h\"\n")
# A copy that stands first among the compiler's own folders, one the target gives, and a folder of the target's without
# one.
file(WRITE "${BINARY_DIR}/compiler/nlohmann/json.hpp" "#pragma once\n")
file(WRITE "${BINARY_DIR}/given/nlohmann/json.hpp" "#pragma once\n")
file(MAKE_DIRECTORY "${BINARY_DIR}/empty")
set(standard_without_json "")
foreach(dir IN LISTS STANDARD_DIRS)
  if(NOT EXISTS "${dir}/nlohmann/json.hpp")
    list(APPEND standard_without_json "${dir}")
  endif()
endforeach()

# Each case: the folders the target gives, the compiler's own folders, and what the check must do: pass, or fail with
# this message. The compiler always finds the copy in the folder compiler/, searched first.
set(cases fallback target_first nowhere)
set(fallback_given "${BINARY_DIR}/empty")
set(fallback_standard "${BINARY_DIR}/compiler;${STANDARD_DIRS}")
set(fallback_wanted "")
set(target_first_given "${BINARY_DIR}/empty;${BINARY_DIR}/given")
set(target_first_standard "${fallback_standard}")
set(target_first_wanted "[^0-9]1 include\\(s\\) in the core reach outside it.*Row\\.h: #include <nlohmann/json\\.hpp>")
set(nowhere_given "${BINARY_DIR}/empty")
set(nowhere_standard "${standard_without_json}")
set(nowhere_wanted "nlohmann/json\\.hpp[ \n]+is[ \n]+not[ \n]+in[ \n]+nlohmann_json's[ \n]+include[ \n]+folders")
set(failed "")
foreach(case IN LISTS cases)
  file(WRITE "${BINARY_DIR}/${case}.cmake" "set(CORE_DIR [[${core}]])
set(GENERATED_DIR [[]])
set(QTCORE_DIR [[${QTCORE_DIR}]])
set(NLOHMANN_DIRS [[${${case}_given}]])
set(STANDARD_DIRS [[${${case}_standard}]])
")
  run_check(${case} ${BINARY_DIR}/${case}.cmake "${${case}_wanted}" ${COMPILER} -std=c++20
            -isystem${BINARY_DIR}/compiler -o ${BINARY_DIR}/${case}.o -c ${BINARY_DIR}/Row.h.cpp)
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
