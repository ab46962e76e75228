# Fails when a source of the core library includes anything that is not the core's own, QtCore's, the standard
# library's or nlohmann-json's: the core must build and test without any GUI module or other library. An allow-list:
# whatever is not known to be one of those four is an offence.
# Usage: cmake -DCORE_DIR=<folder> -DQTCORE_DIR=<QtCore include folder> [-DSTAMP=<file>] -P CheckCoreIncludes.cmake
cmake_policy(VERSION 3.25)
foreach(var CORE_DIR QTCORE_DIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CheckCoreIncludes: ${var} is not set")
  endif()
endforeach()
# Without QtCore's headers every Qt include would count as an offence; say what is wrong instead.
if(NOT EXISTS "${QTCORE_DIR}/QString")
  # The folder goes on a line of its own: CMake wraps the message's text, and a long path would split the sentence.
  message(FATAL_ERROR "CheckCoreIncludes: QtCore's include folder was not found; this one has no QString header:\n"
                      "  ${QTCORE_DIR}")
endif()
get_filename_component(core_root "${CORE_DIR}" REALPATH)

# The C++ standard library's headers, the C ones it carries included.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts condition_variable
  coroutine deque exception execution expected filesystem format forward_list fstream functional future generator
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map mdspan memory
  memory_resource mutex new numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
  semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token
  streambuf string string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef cstdint cstdio
  cstdlib cstring ctime cuchar cwchar cwctype
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h stdarg.h stddef.h
  stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h)

file(GLOB_RECURSE sources "${core_root}/*.h" "${core_root}/*.cpp")
list(SORT sources)
set(offences "")
foreach(source IN LISTS sources)
  get_filename_component(source_dir "${source}" DIRECTORY)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)([>\"])")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(close "${CMAKE_MATCH_3}")
    set(allowed FALSE)
    if(kind STREQUAL "\"")
      # The core's own headers, found from its include root or beside the source, and nowhere outside it.
      set(found "")
      foreach(base IN ITEMS "${core_root}" "${source_dir}")
        if(NOT found AND EXISTS "${base}/${name}")
          get_filename_component(found "${base}/${name}" REALPATH)
        endif()
      endforeach()
      if(found)
        string(FIND "${found}" "${core_root}/" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endif()
    elseif(name MATCHES "(^|/)\\.\\.(/|$)" OR name MATCHES "^/")
      # A path that climbs out of a folder can land anywhere: never allowed.
    elseif(name IN_LIST standard_headers)
      set(allowed TRUE)
    elseif(name STREQUAL "QtCore")
      set(allowed TRUE)
    elseif(name MATCHES "^QtCore/([^/]+)$")
      if(EXISTS "${QTCORE_DIR}/${CMAKE_MATCH_1}")
        set(allowed TRUE)
      endif()
    elseif(name MATCHES "^(Q[A-Za-z0-9_]*|q[a-z0-9_]*\\.h)$")
      # A Qt class or file header without its module: it must be one of QtCore's.
      if(EXISTS "${QTCORE_DIR}/${name}")
        set(allowed TRUE)
      endif()
    elseif(name MATCHES "^nlohmann/[A-Za-z0-9_./]+$")
      set(allowed TRUE)
    endif()
    if(NOT allowed)
      file(RELATIVE_PATH shown "${core_root}" "${source}")
      list(APPEND offences "${shown}: #include ${kind}${name}${close}")
    endif()
  endforeach()
endforeach()

list(LENGTH offences count)
if(count GREATER 0)
  list(JOIN offences "\n  " listed)
  message(FATAL_ERROR "${count} include(s) in the core reach outside it (only the core's own headers, QtCore's, "
                      "the standard library's and nlohmann-json's may be used there):\n  ${listed}")
endif()
if(DEFINED STAMP)
  file(TOUCH "${STAMP}")
endif()
