# Configures the include check's fixture project (this folder) and builds its cores as the build builds vesmira_core,
# the check first, comparing each outcome with the core's row: it builds, or its check fails naming each include that
# reaches outside the core. With LAUNCHER, the fixture is given a compiler launcher of its own, which must see the
# check's compiler runs as well as the core's; with MARKERS, that launcher rewrites the line markers of the check's
# runs (see Launcher.cmake). FOLDER copies the fixture into a folder of that name first, and builds it there; UNITY
# makes it a unity build and STANDARD sets its C++ standard. With PARENT, the fixture is added to a parent project that
# provides nlohmann-json itself (see ../core_includes_parent). A COMPILER that is not installed skips the rows.
# Usage: cmake -DSOURCE_DIR=<Vesmira's sources> -DBINARY_DIR=<folder> -DGENERATOR=<generator> -DCONFIG=<config>
#              -DCOMPILER=<C++ compiler> -DMAKE_PROGRAM=<program> -DQT6_DIR=<folder> -DJSON_DIR=<folder>
#              [-DLAUNCHER=ON] [-DMARKERS=clang|moved] [-DFOLDER=<name>] [-DUNITY=ON] [-DSTANDARD=<year>]
#              [-DPARENT=ON] [-DROWS=<core>,...] -P BuildRows.cmake
cmake_policy(VERSION 3.25)
set(fixture ${CMAKE_CURRENT_LIST_DIR})

# Each core (a folder here, whose files say what it reaches) and what its check must do: let it build, or fail with the
# whole count of offences and each one, in order.
set(outside "include\\(s\\) in the core reach outside it")
set(row_foreign "[^0-9]14 ${outside}.*Window\\.h.*<QWidget>.*<QtGui>.*<QtWidgets/QPushButton>.*<hunspell\\.hxx>.*<X11/Xlib\\.h>.*<QtCore/\\.\\./QtGui/QImage>.*<private/qwidget_p\\.h>.*Mixed\\.h: #include <QtWidgets/QLabel>.*helper\\.inc: #include <QtWidgets/QCheckBox>.*<QtGui/QFont>.*<QtGui/QColor>.*<QtGui/QPen>.*<bits/stl_vector\\.h>")
set(row_compiler "[^0-9]4 ${outside}.*Row\\.h: #include <features\\.h>.*Row\\.h: #include <unistd\\.h>.*Row\\.h: #include <bits/time\\.h>.*Row\\.h: #include <sys/time\\.h>")
set(row_link "[^0-9]2 ${outside}.*Row\\.h: #include \"outside/\\.\\./text/Own\\.h\".*Row\\.h: #include \"outside/\\./\\.\\./text/Own\\.h\"")
set(row_next "[^0-9]2 ${outside}.*X11/Xlib\\.h: #include_next <X11/Xlib\\.h>.*X11/Xutil\\.h: #include_next <X11/Xlib\\.h>")
set(row_quote "[^0-9]2 ${outside}.*sub/Row\\.h: #include \"Own\\.h\".*sub/Row\\.h: #include \"\\./Own\\.h\"")
set(row_moc_foreign "[^0-9]1 ${outside}.*moc_Painter\\.cpp: #include <QtGui/QColor>")
set(row_own_flags "[^0-9]4 ${outside}.*Row\\.h: #include <QtGui/QColor>.*Row\\.h: #include <QtGui/QFont>.*Row\\.h: #include <Own\\.h>.*Row\\.h: #include <QtGui/QPen>")
set(row_standard BUILDS)
set(row_json BUILDS)
set(row_moc BUILDS)
set(row_own_flags_clean BUILDS)
if(MARKERS STREQUAL "moved")
  # The check cannot tell where the output reads the core's files, so it stops rather than pass them unread.
  set(row_moc "does[ \n]+not[ \n]+show[ \n]+where[ \n]+it[ \n]+read[ \n]+the[ \n]+core[ \n]+file[ \n]+[^\n]*/moc/Clock\\.cpp\n")
endif()
if(NOT DEFINED ROWS)
  set(ROWS foreign compiler link next quote moc_foreign standard json moc own_flags own_flags_clean)
endif()
string(REPLACE "," ";" ROWS "${ROWS}")
if(COMPILER MATCHES "-NOTFOUND$")
  message(STATUS "Skipped: the compiler is not installed (${COMPILER})")
  return()
endif()

set(build ${BINARY_DIR})
file(REMOVE_RECURSE ${BINARY_DIR})
if(DEFINED FOLDER)
  file(COPY ${fixture} DESTINATION "${BINARY_DIR}/${FOLDER}")
  set(fixture "${BINARY_DIR}/${FOLDER}/core_includes")
  set(build "${BINARY_DIR}/${FOLDER}/build")
endif()
set(configure ${CMAKE_COMMAND} -S ${fixture} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DQt6_DIR=${QT6_DIR} -Dnlohmann_json_DIR=${JSON_DIR}
    -DVESMIRA_SOURCE_DIR=${SOURCE_DIR})
if(PARENT)
  set(configure ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/../core_includes_parent -B ${build} -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DQt6_DIR=${QT6_DIR}
      -DVESMIRA_SOURCE_DIR=${SOURCE_DIR} -DVESMIRA_FIXTURE_DIR=${fixture})
endif()
if(GENERATOR MATCHES "Multi-Config|Visual Studio|Xcode")
  list(APPEND configure -DCMAKE_CONFIGURATION_TYPES=${CONFIG})
else()
  list(APPEND configure -DCMAKE_BUILD_TYPE=${CONFIG})
endif()
if(UNITY)
  list(APPEND configure -DCMAKE_UNITY_BUILD=ON)
endif()
if(DEFINED STANDARD)
  list(APPEND configure -DCMAKE_CXX_STANDARD=${STANDARD})
endif()
set(log ${BINARY_DIR}/launcher.log)
if(LAUNCHER OR DEFINED MARKERS)
  set(launcher ${CMAKE_COMMAND} -DLOG=${log} -DMARKERS=${MARKERS} -P ${CMAKE_CURRENT_LIST_DIR}/Launcher.cmake --)
  string(REPLACE ";" "\\;" launcher "${launcher}")
  list(APPEND configure "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}")
endif()
execute_process(COMMAND ${configure} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fixture project does not configure:\n${out}")
endif()

# A core file whose check fails must not stop the checks of the others, whose messages the row may expect too.
set(keep_going "")
if(GENERATOR MATCHES "Ninja")
  set(keep_going -- -k 0)
elseif(GENERATOR MATCHES "Makefiles")
  set(keep_going -- -k)
endif()
set(failed "")
foreach(row IN LISTS ROWS)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config ${CONFIG} --target ${row} --parallel 2
                          ${keep_going}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(row_${row} STREQUAL "BUILDS")
    set(wanted "builds")
    if(result EQUAL 0)
      set(ok TRUE)
    else()
      set(ok FALSE)
    endif()
  else()
    set(wanted "its check fails with: ${row_${row}}")
    if(NOT result EQUAL 0 AND out MATCHES "${row_${row}}")
      set(ok TRUE)
    else()
      set(ok FALSE)
    endif()
  endif()
  if(ok AND (LAUNCHER OR DEFINED MARKERS) AND row_${row} STREQUAL "BUILDS")
    # The core's own compile and the check's compiler run (which preprocesses) both went through the launcher.
    set(wanted "the launcher runs the compiler for the core and for its check")
    file(READ ${log} launched)
    if(NOT launched MATCHES " -c [^\n]*/${row}/" OR NOT launched MATCHES " -E -dI [^\n]*/${row}_includes/")
      set(ok FALSE)
      set(out "${out}\nThe launcher ran:\n${launched}")
    endif()
  endif()
  if(ok)
    message(STATUS "${row}: ${wanted}, as it should")
  else()
    string(APPEND failed "${row}: ${wanted}; instead (exit status ${result}):\n${out}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}")
endif()
