# Fails when a source of the core library includes anything that is not the core's own, QtCore's, the standard
# library's or nlohmann-json's: the core must build and test without any GUI module or other library. An allow-list:
# whatever is not known to be one of those four is an offence.
#
# It stands in for the compiler of a target that builds each of the core's files with the core's own flags, through a
# one-line source that includes it: it has the compiler preprocess that source instead (so macros, digraphs, comments,
# line continuations and included files of any name are seen as the compiler sees them) and reads from its output
# which header each core file included and where the compiler found it. A header that an allowed header includes in
# turn is that header's business, not the core's. The compiler is GCC or Clang, or one that writes -E -dI output and
# -v search lists as they do. It fails closed: a core file it cannot find in the output stops the build.
#
# Usage: cmake -DSETTINGS=<file> -P CheckCoreIncludes.cmake -- [<launcher>...] <compiler> <flags> -o <output>
#        -c <source>
# <source> holds the one line `#include "<core file>"`. The settings file sets CORE_DIR (the core's folder),
# GENERATED_DIR (where AUTOMOC writes the core's moc files, which are the core's own; may be empty), QTCORE_DIR
# (QtCore's include folder), NLOHMANN_DIRS (the include folders nlohmann_json's target gives the core; may be empty)
# and STANDARD_DIRS (the compiler's own include folders). No path the check handles holds a ";", "[" or "]" (CMake's
# lists take them for their own) or a backslash (CMake's path commands take it for a slash); CMake cannot configure a
# project in such a folder anyway, nor in one whose name holds a quote.
cmake_policy(VERSION 3.25)
if(NOT DEFINED SETTINGS OR NOT EXISTS "${SETTINGS}")
  message(FATAL_ERROR "CheckCoreIncludes: SETTINGS does not name a settings file")
endif()
include("${SETTINGS}")
foreach(var CORE_DIR QTCORE_DIR STANDARD_DIRS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "CheckCoreIncludes: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED NLOHMANN_DIRS)
  message(FATAL_ERROR "CheckCoreIncludes: NLOHMANN_DIRS is not set")
endif()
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
# The build writes "-o <output> -c <source>" last; a launcher before the compiler may have options of those names.
set(compile_at -1)
set(output_at -1)
set(i 0)
foreach(arg IN LISTS command)
  if(arg STREQUAL "-c")
    set(compile_at ${i})
  elseif(arg STREQUAL "-o")
    set(output_at ${i})
  endif()
  math(EXPR i "${i} + 1")
endforeach()
math(EXPR source_at "${compile_at} + 1")
math(EXPR output_at "${output_at} + 1")
list(LENGTH command count)
if(compile_at LESS 1 OR output_at LESS 2 OR source_at GREATER_EQUAL count OR output_at GREATER_EQUAL count)
  message(FATAL_ERROR "CheckCoreIncludes: expects a compile command (with -o and -c) after --")
endif()
list(GET command ${source_at} source)
list(GET command ${output_at} output)
# Preprocess instead of compiling, keeping each #include line in the output; the dependency options stay, so the
# build reruns the check when any header the file includes changes.
list(REMOVE_AT command ${compile_at})
list(INSERT command ${compile_at} -E -dI)
get_filename_component(output "${output}" ABSOLUTE)
get_filename_component(source "${source}" ABSOLUTE)
# The search lists are read from the compiler's messages (-v), which must not be translated.
set(ENV{LC_ALL} C)

# A header the compiler cannot find stops it. Then it lists every header the file reaches, naming each missing one as
# it is written (-MG); each gets an empty stand-in, searched last, and the file is preprocessed again, so that every
# include is seen. A core file's include that lands on a stand-in is reported as not found.
set(stand_ins "${output}.missing")
file(REMOVE_RECURSE "${stand_ins}")
file(MAKE_DIRECTORY "${stand_ins}")
execute_process(COMMAND ${command} -idirafter "${stand_ins}" -v RESULT_VARIABLE result ERROR_VARIABLE messages
                OUTPUT_QUIET)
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
    execute_process(COMMAND ${command} -idirafter "${stand_ins}" -v RESULT_VARIABLE result ERROR_VARIABLE messages
                    OUTPUT_QUIET)
  endif()
endif()

# Stops the build with the texts given as one message, leaving nothing behind for it to take as done.
function(fail)
  set(text "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE ${last})
    string(APPEND text "${ARGV${i}}")
  endforeach()
  file(REMOVE_RECURSE "${stand_ins}")
  file(REMOVE "${output}")
  message(FATAL_ERROR "CheckCoreIncludes: ${text}")
endfunction()

# The folders the compiler searches, in its order, as -v prints them: for "x" the -iquote ones, then for both forms
# the -I, -isystem, its own and the -idirafter ones. What follows the list is the compiler's diagnostics.
set(listed FALSE)
set(quote_block "")
set(bracket_block "")
set(errors "${messages}")
set(heading "search starts here:\n")
if(messages MATCHES "#include \"\\.\\.\\.\" ${heading}(.*)#include <\\.\\.\\.> ${heading}(.*)End of search list\\.\n(.*)$")
  set(listed TRUE)
  set(quote_block "${CMAKE_MATCH_1}")
  set(bracket_block "${CMAKE_MATCH_2}")
  set(errors "${CMAKE_MATCH_3}")
endif()
if(NOT result EQUAL 0)
  fail("the compiler could not preprocess ${source}:\n${errors}")
endif()
if(NOT listed)
  fail("the compiler did not print the folders it searches for headers (-v), so the includes of ${source} cannot "
       "be told apart")
endif()

# A relative folder or path the compiler prints is relative to the folder it runs in, which is this script's.
function(absolute path out)
  if(NOT IS_ABSOLUTE "${path}")
    set(path "${CMAKE_CURRENT_BINARY_DIR}/${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Sets <out> to the folders <block> lists, one a line.
function(listed_folders block out)
  string(REGEX MATCHALL "[^\n]+" lines "${block}")
  set(folders "")
  foreach(line IN LISTS lines)
    # macOS's framework folders are searched another way; they hold no header of the core or the standard library.
    if(NOT line MATCHES " \\(framework directory\\)$" AND line MATCHES "^ (.+)$")
      absolute("${CMAKE_MATCH_1}" folder)
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()
listed_folders("${quote_block}" quote_folders)
listed_folders("${bracket_block}" bracket_folders)
# The whole search list, in order; a bracketed name is searched from its first bracket folder on.
set(search_list ${quote_folders} ${bracket_folders})
list(LENGTH quote_folders first_bracket_folder)

# The C++ standard library's headers, the C ones it carries included.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts condition_variable
  coroutine deque exception execution expected filesystem format forward_list fstream functional future generator
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map mdspan memory
  memory_resource mutex new numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
  semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token
  streambuf string string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes ciso646 climits clocale cmath csetjmp csignal cstdarg cstddef cstdint
  cstdio cstdlib cstring ctime cuchar cwchar cwctype
  assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h setjmp.h signal.h
  stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h tgmath.h time.h uchar.h
  wchar.h wctype.h)

# The file a path names, as the system finds it: each link is followed where it stands, so ".." after a linked folder
# climbs from where the link points. (CMake's REALPATH tidies ".." away first, which can name another file.)
function(real_path path out)
  absolute("${path}" path)
  string(REPLACE "/" ";" parts "${path}")
  set(done "")
  set(links 0)
  list(LENGTH parts left)
  while(left GREATER 0)
    list(POP_FRONT parts part)
    if(part STREQUAL "" OR part STREQUAL ".")
    elseif(part STREQUAL "..")
      string(REGEX REPLACE "/[^/]*$" "" done "${done}")
    elseif(IS_SYMLINK "${done}/${part}" AND links LESS 40)
      math(EXPR links "${links} + 1")
      file(READ_SYMLINK "${done}/${part}" target)
      if(IS_ABSOLUTE "${target}")
        set(done "")
      endif()
      string(REPLACE "/" ";" target "${target}")
      list(PREPEND parts ${target})
    else()
      set(done "${done}/${part}")
    endif()
    list(LENGTH parts left)
  endwhile()
  if(done STREQUAL "")
    set(done "/")
  endif()
  set(${out} "${done}" PARENT_SCOPE)
endfunction()

real_path("${CORE_DIR}" core_root)
set(generated_root "")
if(NOT GENERATED_DIR STREQUAL "")
  real_path("${GENERATED_DIR}" generated_root)
endif()
real_path("${QTCORE_DIR}" qtcore_root)
# nlohmann-json's headers: the nlohmann/ folder in each folder that nlohmann_json's target gives the core and that
# holds nlohmann/json.hpp; where none does (a target that gives no folder), the one the compiler finds in its own
# folders. Nothing else in those folders is allowed: a target that gives /usr/include allows <unistd.h> no more.
set(nlohmann_roots "")
foreach(dir IN LISTS NLOHMANN_DIRS)
  if(EXISTS "${dir}/nlohmann/json.hpp")
    real_path("${dir}/nlohmann" root)
    list(APPEND nlohmann_roots "${root}")
  endif()
endforeach()
if(nlohmann_roots STREQUAL "")
  foreach(dir IN LISTS STANDARD_DIRS)
    if(EXISTS "${dir}/nlohmann/json.hpp")
      real_path("${dir}/nlohmann" nlohmann_roots)
      break()
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES nlohmann_roots)
if(nlohmann_roots STREQUAL "")
  fail("nlohmann/json.hpp is not in nlohmann_json's include folders (${NLOHMANN_DIRS}) nor the compiler's "
       "(${STANDARD_DIRS})")
endif()
set(standard_roots "")
foreach(dir IN LISTS STANDARD_DIRS)
  real_path("${dir}" dir)
  list(APPEND standard_roots "${dir}")
endforeach()

function(under path root out)
  string(FIND "${path}/" "${root}/" at)
  if(NOT root STREQUAL "" AND at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Sets <out> to what the file at <real> (a real path) is to the core: "core" (its own, its moc files included),
# "allowed" (QtCore's, nlohmann-json's or the standard library's) or "foreign". A standard header counts only where it
# stands right in one of the compiler's own folders under one of the standard's names, so that <X11/Xlib.h>,
# <unistd.h> or <hunspell/hunspell.hxx> in or beside them stay foreign.
function(kind_of real out)
  under("${real}" "${core_root}" in_core)
  under("${real}" "${generated_root}" in_generated)
  under("${real}" "${qtcore_root}" in_qtcore)
  set(in_nlohmann FALSE)
  foreach(root IN LISTS nlohmann_roots)
    under("${real}" "${root}" in_root)
    if(in_root)
      set(in_nlohmann TRUE)
    endif()
  endforeach()
  get_filename_component(folder "${real}" DIRECTORY)
  get_filename_component(name "${real}" NAME)
  if(in_core OR in_generated)
    set(${out} core PARENT_SCOPE)
  elseif(in_qtcore OR in_nlohmann OR (folder IN_LIST standard_roots AND name IN_LIST standard_headers))
    set(${out} allowed PARENT_SCOPE)
  else()
    set(${out} foreign PARENT_SCOPE)
  endif()
endfunction()

# Finds the file an include names the way the compiler searches for it: "x" first in the including file's folder,
# then in the -iquote folders; both forms then in the -I, -isystem, compiler's and -idirafter folders, in order. An
# #include_next goes on after the folder the including file was found in; in a file not found through the folders
# (by an absolute name or beside its includer) it searches as #include does. Sets <out> to the path, "" when nothing
# is found, and <out_at> to the folder's place in the search list (-1 when found beside the includer or absolute).
function(resolve directive spelled includer includer_at out out_at)
  set(${out} "" PARENT_SCOPE)
  set(${out_at} -1 PARENT_SCOPE)
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" name "${spelled}")
  if(IS_ABSOLUTE "${name}")
    if(EXISTS "${name}" AND NOT IS_DIRECTORY "${name}")
      set(${out} "${name}" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(directive STREQUAL "include_next" AND includer_at GREATER_EQUAL 0)
    math(EXPR start "${includer_at} + 1")
  elseif(spelled MATCHES "^\"")
    get_filename_component(folder "${includer}" DIRECTORY)
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    absolute("${folder}" folder)
    if(EXISTS "${folder}/${name}" AND NOT IS_DIRECTORY "${folder}/${name}")
      set(${out} "${folder}/${name}" PARENT_SCOPE)
      return()
    endif()
    set(start 0)
  else()
    set(start ${first_bracket_folder})
  endif()
  set(at 0)
  foreach(folder IN LISTS search_list)
    if(at GREATER_EQUAL start AND EXISTS "${folder}/${name}" AND NOT IS_DIRECTORY "${folder}/${name}")
      set(${out} "${folder}/${name}" PARENT_SCOPE)
      set(${out_at} ${at} PARENT_SCOPE)
      return()
    endif()
    math(EXPR at "${at} + 1")
  endforeach()
endfunction()

# Settles <include>, an #include line a core file made, now that the output shows what came of it: <entered> is the
# file the output entered right after it, or "" when it entered none (the compiler had read the file before: include
# guard or #pragma once), and the file is then found as the compiler found it. <includer> and <includer_at> are the
# core file's path and its place in the search list. Sets <out_offence> to the offence ("" when the file reached may be
# used there), <out_core> to whether the file entered is a core file, and <out_at> to its place in the search list
# (-1: not through the list), for an #include_next in it.
function(settle include includer includer_at entered out_offence out_core out_at)
  string(REGEX MATCH "^#([a-z_]+) ([<][^>]*[>]|\"[^\"]*\")" matched "${include}")
  set(directive "${CMAKE_MATCH_1}")
  set(spelled "${CMAKE_MATCH_2}")
  set(reached "${entered}")
  if(entered STREQUAL "")
    resolve(${directive} "${spelled}" "${includer}" ${includer_at} reached unused)
  endif()
  set(kind foreign)
  if(NOT reached STREQUAL "")
    real_path("${reached}" real)
    kind_of("${real}" kind)
  endif()
  set(core FALSE)
  set(at -1)
  if(kind STREQUAL "core" AND NOT entered STREQUAL "")
    set(core TRUE)
    resolve(${directive} "${spelled}" "${includer}" ${includer_at} found found_at)
    real_path("${found}" found_real)
    if(NOT found STREQUAL "" AND found_real STREQUAL real)
      set(at ${found_at})
    endif()
  endif()
  string(FIND "${reached}" "${stand_ins}/" stand_in_at)
  set(offence "")
  if(reached STREQUAL "" OR stand_in_at EQUAL 0 OR kind STREQUAL "foreign")
    real_path("${includer}" shown)
    under("${shown}" "${core_root}" in_core)
    if(in_core)
      file(RELATIVE_PATH shown "${core_root}" "${shown}")
    endif()
    set(offence "${shown}: #${directive} ${spelled}")
    if(reached STREQUAL "")
      string(APPEND offence " (not found where the compiler searches)")
    elseif(stand_in_at EQUAL 0)
      string(APPEND offence " (not found)")
    endif()
  endif()
  set(${out_offence} "${offence}" PARENT_SCOPE)
  set(${out_core} ${core} PARENT_SCOPE)
  set(${out_at} ${at} PARENT_SCOPE)
endfunction()

# Sets <out> to the path a line marker writes between its quotes: both compilers put a backslash before a backslash
# or a quote and write a newline as \n; Clang also writes a tab as \t and each other byte that is not printable ASCII
# (those of a non-ASCII letter among them) as a backslash and three octal digits, where GCC writes the byte itself.
function(marker_path written out)
  set(path "")
  while(written MATCHES "^([^\\\\]*)\\\\([0-7][0-7][0-7]|.)(.*)$")
    string(APPEND path "${CMAKE_MATCH_1}")
    set(escape "${CMAKE_MATCH_2}")
    set(written "${CMAKE_MATCH_3}")
    if(escape MATCHES "^([0-7])([0-7])([0-7])$")
      math(EXPR byte "${CMAKE_MATCH_1} * 64 + ${CMAKE_MATCH_2} * 8 + ${CMAKE_MATCH_3}")
      string(ASCII ${byte} escape)
    elseif(escape STREQUAL "n")
      set(escape "\n")
    elseif(escape STREQUAL "t")
      set(escape "\t")
    endif()
    string(APPEND path "${escape}")
  endwhile()
  set(${out} "${path}${written}" PARENT_SCOPE)
endfunction()

# The core file the compiled source wraps.
file(READ "${source}" wrapping)
if(NOT wrapping MATCHES "^#include \"([^\"\n]+)\"\n?$")
  fail("${source} is not one of the check's one-line sources (#include \"<core file>\")")
endif()
real_path("${CMAKE_MATCH_1}" wrapped)

# The output holds, besides the text, each #include line as the compiler read it (after macro expansion) and line
# markers: `# <line> "<file>" 1` when it enters a file, `... 2` when it returns to one. Reading it, the loop keeps:
#   main, past_builtins        the compiled file, as the first marker names it, and whether the compiler's own
#                              definitions (<built-in>, <command-line> and what they include) have been passed: the
#                              file's text starts where the output returns to it after them
#   depth                      how many files are open, the compiled file the first; 0 before its text
#   file_<n>, core_<n>, at_<n> the n-th open file: its path, whether its includes are checked (a core file's are),
#                              and its place in the search list (-1: not found through the list)
#   pending                    the last #include line of a core file, until the output shows what came of it
#   wrapped_found              whether the output entered the wrapped core file right inside the compiled file
#   offences                   each include that reaches outside the core
file(STRINGS "${output}" lines ENCODING UTF-8 REGEX "^(# [0-9]+ \"|#(include|include_next|import) [<\"])")
set(main "")
set(past_builtins FALSE)
set(depth 0)
set(pending "")
set(wrapped_found FALSE)
set(offences "")
foreach(line IN LISTS lines)
  if(line MATCHES "^# [0-9]+ \"(.*)\"(( [0-9])*)$")
    set(flags "${CMAKE_MATCH_2}")
    marker_path("${CMAKE_MATCH_1}" path)
    set(line_kind marker)
    if(flags MATCHES "^ 1( |$)")
      set(line_kind enter)
    elseif(flags MATCHES "^ 2( |$)")
      set(line_kind return)
    endif()
  elseif(line MATCHES "^#[a-z_]+ ([<][^>]*[>]|\"[^\"]*\")")
    set(line_kind include)
  else()
    # Cut short: GCC writes a path's bytes as they are, and one that is not UTF-8 ends the line read here. Stopping
    # loses no include unseen.
    fail("cannot read this line of the compiler's output for ${source} (a path that is not UTF-8?):\n  ${line}")
  endif()

  # The file a marker enters is the one the pending include reached; any other line but a marker that only sets the
  # line number shows that the include entered no file.
  set(core FALSE)
  set(at -1)
  if(NOT pending STREQUAL "" AND NOT line_kind STREQUAL "marker")
    set(entered "")
    if(line_kind STREQUAL "enter")
      set(entered "${path}")
    endif()
    settle("${pending}" "${file_${depth}}" ${at_${depth}} "${entered}" offence core at)
    list(APPEND offences ${offence})
    set(pending "")
  elseif(line_kind STREQUAL "enter" AND depth EQUAL 1)
    real_path("${path}" real)
    if(real STREQUAL wrapped)
      set(core TRUE)
      set(wrapped_found TRUE)
    endif()
  endif()

  if(depth EQUAL 0 AND line_kind STREQUAL "include")
    # In a file given with -include, before the compiled file's text: not the core's.
  elseif(depth EQUAL 0)
    if(main STREQUAL "")
      set(main "${path}")
    elseif(path MATCHES "^<.*>$")
      set(past_builtins TRUE)
    elseif(past_builtins AND path STREQUAL main)
      set(depth 1)
      set(file_1 "${main}")
      set(core_1 FALSE)
      set(at_1 -1)
    endif()
  elseif(line_kind STREQUAL "enter")
    math(EXPR depth "${depth} + 1")
    set(file_${depth} "${path}")
    set(core_${depth} ${core})
    set(at_${depth} ${at})
  elseif(line_kind STREQUAL "return" AND depth GREATER 1)
    math(EXPR depth "${depth} - 1")
  elseif(line_kind STREQUAL "include" AND core_${depth})
    set(pending "${line}")
  endif()
endforeach()
if(NOT pending STREQUAL "")
  settle("${pending}" "${file_${depth}}" ${at_${depth}} "" offence core at)
  list(APPEND offences ${offence})
endif()
file(REMOVE_RECURSE "${stand_ins}")
if(NOT wrapped_found)
  fail("the compiler's output does not show where it read the core file\n  ${wrapped}\nso its includes cannot "
       "be checked")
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
