# Fails when a source of the core library includes anything that is not the core's own, QtCore's, the standard
# library's or nlohmann-json's: the core must build and test without any GUI module or other library. An allow-list:
# whatever is not known to be one of those four is an offence.
#
# It stands in for the compiler of a target that builds the core's files with the core's own flags: it has the
# compiler preprocess the file instead (so macros, digraphs, comments, line continuations and included files of any
# name are seen as the compiler sees them) and reads from its output which header each core file included and where
# the compiler found it. A header that an allowed header includes in turn is that header's business, not the core's.
#
# Usage: cmake -DSETTINGS=<file> -P CheckCoreIncludes.cmake -- <compiler> <flags> -o <output> -c <source>
# The settings file sets CORE_DIR (the core's folder), QTCORE_DIR (QtCore's include folder), NLOHMANN_DIR (the
# folder that holds nlohmann/) and STANDARD_DIRS (the compiler's own include folders).
cmake_policy(VERSION 3.25)
if(NOT DEFINED SETTINGS OR NOT EXISTS "${SETTINGS}")
  message(FATAL_ERROR "CheckCoreIncludes: SETTINGS does not name a settings file")
endif()
include("${SETTINGS}")
foreach(var CORE_DIR QTCORE_DIR NLOHMANN_DIR STANDARD_DIRS)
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

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
list(FIND command "-c" compile_at)
list(FIND command "-o" output_at)
if(compile_at LESS 1 OR output_at LESS 1)
  message(FATAL_ERROR "CheckCoreIncludes: expects a compile command (with -o and -c) after --")
endif()
math(EXPR source_at "${compile_at} + 1")
math(EXPR output_at "${output_at} + 1")
list(GET command ${source_at} source)
list(GET command ${output_at} output)
# Preprocess instead of compiling, keeping each #include line in the output; the dependency options stay, so the
# build reruns the check when any header the file includes changes.
list(REMOVE_AT command ${compile_at})
list(INSERT command ${compile_at} -E -dI)
get_filename_component(output "${output}" ABSOLUTE)
get_filename_component(source "${source}" ABSOLUTE)

# A header the compiler cannot find stops it. Then it lists every header the file reaches, naming each missing one as
# it is written (-MG); each gets an empty stand-in, searched last, and the file is preprocessed again, so that every
# include is seen. A core file's include that lands on a stand-in is reported as not found.
set(stand_ins "${output}.missing")
file(REMOVE_RECURSE "${stand_ins}")
file(MAKE_DIRECTORY "${stand_ins}")
execute_process(COMMAND ${command} -idirafter "${stand_ins}" RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  set(listing "")
  set(drop_next FALSE)
  foreach(arg IN LISTS command)
    if(drop_next)
      set(drop_next FALSE)
    elseif(arg MATCHES "^-(o|MF|MT|MQ)$")
      set(drop_next TRUE)
    elseif(NOT arg MATCHES "^-(MD|MMD|dI)$")
      list(APPEND listing "${arg}")
    endif()
  endforeach()
  execute_process(COMMAND ${listing} -M -MG RESULT_VARIABLE listed OUTPUT_VARIABLE dependencies ERROR_QUIET)
  if(listed EQUAL 0)
    string(REGEX REPLACE "^[^:]*:|\\\\\n" " " dependencies "${dependencies}")
    separate_arguments(dependencies UNIX_COMMAND "${dependencies}")
    foreach(dependency IN LISTS dependencies)
      if(NOT IS_ABSOLUTE "${dependency}" AND NOT dependency MATCHES "(^|/)\\.\\.(/|$)")
        file(WRITE "${stand_ins}/${dependency}" "")
      endif()
    endforeach()
    execute_process(COMMAND ${command} -idirafter "${stand_ins}" RESULT_VARIABLE result ERROR_VARIABLE errors
                    OUTPUT_QUIET)
  endif()
  if(NOT result EQUAL 0)
    file(REMOVE "${output}")
    message(FATAL_ERROR "CheckCoreIncludes: the compiler could not preprocess ${source}:\n${errors}")
  endif()
endif()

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

get_filename_component(core_root "${CORE_DIR}" REALPATH)
get_filename_component(qtcore_root "${QTCORE_DIR}" REALPATH)
get_filename_component(nlohmann_root "${NLOHMANN_DIR}/nlohmann" REALPATH)
set(standard_roots "")
foreach(dir IN LISTS STANDARD_DIRS)
  get_filename_component(dir "${dir}" REALPATH)
  list(APPEND standard_roots "${dir}")
endforeach()

function(under path root out)
  string(FIND "${path}/" "${root}/" at)
  if(at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether the header at this path (as the compiler printed it) may be included by a core file. A standard header
# counts only where it stands right in one of the compiler's own folders under one of the standard's names, so that
# <X11/Xlib.h> or <hunspell/hunspell.hxx> beside them stay refused.
function(allowed path out)
  set(${out} FALSE PARENT_SCOPE)
  get_filename_component(real "${path}" REALPATH)
  foreach(root IN ITEMS "${core_root}" "${qtcore_root}" "${nlohmann_root}")
    under("${real}" "${root}" inside)
    if(inside)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  get_filename_component(folder "${real}" DIRECTORY)
  get_filename_component(name "${real}" NAME)
  if(folder IN_LIST standard_roots AND name IN_LIST standard_headers)
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(is_core path out)
  get_filename_component(real "${path}" REALPATH)
  under("${real}" "${core_root}" inside)
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

# The output holds, besides the text, each #include line as the compiler read it (after macro expansion) and line
# markers: `# <line> "<file>" 1` when it enters a file, `... 2` when it returns to one. An include that is not
# followed by an entry was skipped because the file was read before (include guard or #pragma once).
file(STRINGS "${output}" lines ENCODING UTF-8 REGEX "^(# [0-9]+ \"|#(include|include_next|import) [<\"])")
set(offences "")
set(main "")
set(in_body FALSE)
set(past_prelude FALSE)
set(file_stack "")
set(core_stack "")
set(entered "")
set(pending "")
set(pending_from "")

macro(report from spelled note)
  get_filename_component(from_real "${from}" REALPATH)
  file(RELATIVE_PATH shown "${core_root}" "${from_real}")
  list(APPEND offences "${shown}: #include ${spelled}${note}")
endmacro()

# An include that was skipped names a file read before: it is any earlier entered file the name can reach (the
# includer's own folder first for the quoted form), and it must be allowed whichever of them it is.
macro(settle_skipped)
  if(NOT pending STREQUAL "")
    string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" name "${pending}")
    get_filename_component(from_folder "${pending_from}" DIRECTORY)
    set(candidates "")
    if(IS_ABSOLUTE "${name}")
      set(candidates "${name}")
    elseif(pending MATCHES "^\"" AND EXISTS "${from_folder}/${name}")
      set(candidates "${from_folder}/${name}")
    else()
      string(LENGTH "/${name}" tail_length)
      foreach(earlier IN LISTS entered)
        string(LENGTH "${earlier}" earlier_length)
        if(earlier_length GREATER tail_length)
          math(EXPR tail_at "${earlier_length} - ${tail_length}")
          string(SUBSTRING "${earlier}" ${tail_at} -1 tail)
          if(tail STREQUAL "/${name}")
            list(APPEND candidates "${earlier}")
          endif()
        endif()
      endforeach()
    endif()
    set(refused FALSE)
    if(candidates STREQUAL "")
      set(refused TRUE)
    endif()
    foreach(candidate IN LISTS candidates)
      allowed("${candidate}" ok)
      if(NOT ok)
        set(refused TRUE)
      endif()
    endforeach()
    if(refused)
      report("${pending_from}" "${pending}" "")
    endif()
    set(pending "")
  endif()
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^# [0-9]+ \"(.*)\"(( [0-9])*)$")
    set(path "${CMAKE_MATCH_1}")
    set(flags "${CMAKE_MATCH_2}")
    if(NOT in_body)
      # Before the file itself come the compiler's own definitions (<built-in>, <command-line> and what they
      # include); the file starts where the output returns to it after them. What they read counts as read before.
      if(flags MATCHES "^ 1( |$)")
        list(APPEND entered "${path}")
      endif()
      if(main STREQUAL "")
        set(main "${path}")
      elseif(path MATCHES "^<.*>$")
        set(past_prelude TRUE)
      elseif(past_prelude AND path STREQUAL main)
        set(in_body TRUE)
        set(file_stack "${main}")
        is_core("${main}" core)
        set(core_stack ${core})
      endif()
      continue()
    endif()
    if(flags MATCHES "^ 1( |$)")
      list(GET core_stack -1 from_core)
      if(NOT pending STREQUAL "")
        string(FIND "${path}" "${stand_ins}/" stand_in_at)
        if(stand_in_at EQUAL 0)
          report("${pending_from}" "${pending}" " (not found)")
        else()
          allowed("${path}" ok)
          if(NOT ok)
            report("${pending_from}" "${pending}" "")
          endif()
        endif()
        set(pending "")
      endif()
      # What an allowed header includes is not checked, so only a file that a core file or the main file includes
      # can be a core file.
      set(core FALSE)
      list(LENGTH file_stack depth)
      if(from_core OR depth EQUAL 1)
        is_core("${path}" core)
      endif()
      list(APPEND file_stack "${path}")
      list(APPEND core_stack ${core})
      list(APPEND entered "${path}")
    elseif(flags MATCHES "^ 2( |$)")
      settle_skipped()
      list(POP_BACK file_stack)
      list(POP_BACK core_stack)
    endif()
  elseif(in_body AND line MATCHES "^#[a-z_]+ ([<][^>]*[>]|\"[^\"]*\")")
    set(spelled "${CMAKE_MATCH_1}")
    settle_skipped()
    list(GET core_stack -1 from_core)
    if(from_core)
      set(pending "${spelled}")
      list(GET file_stack -1 pending_from)
    endif()
  endif()
endforeach()
settle_skipped()
file(REMOVE_RECURSE "${stand_ins}")
if(NOT in_body)
  file(REMOVE "${output}")
  message(FATAL_ERROR "CheckCoreIncludes: could not find ${source} in the compiler's output")
endif()

list(REMOVE_DUPLICATES offences)
list(LENGTH offences count)
if(count GREATER 0)
  file(REMOVE "${output}")
  list(JOIN offences "\n  " listed)
  message(FATAL_ERROR "${count} include(s) in the core reach outside it (only the core's own headers, QtCore's, "
                      "the standard library's and nlohmann-json's may be used there):\n  ${listed}")
endif()
# The preprocessed text is only read here; an empty file is left for the build to date.
file(WRITE "${output}" "")
