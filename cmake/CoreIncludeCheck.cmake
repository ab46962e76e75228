# The build's check that a core library includes nothing but its own headers, QtCore's, the standard library's and
# nlohmann-json's (the check itself is CheckCoreIncludes.cmake). Included after Qt6 Core and nlohmann_json are found:
# by the project for vesmira_core, and by the include check's tests for the cores of their fixture project.
set(VESMIRA_CHECK_CORE_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckCoreIncludes.cmake)

# Where the include check finds what it allows: QtCore's own include folder (to tell QtCore's headers from the other
# modules'), the folders nlohmann_json's target gives the core (read when the build is generated, as a parent project
# that provides its own copy may give them through generator expressions), and the compiler's own folders (for the
# standard library's headers).
get_target_property(vesmira_qt_include_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(VESMIRA_QTCORE_DIR "")
foreach(dir IN LISTS vesmira_qt_include_dirs)
  if(NOT VESMIRA_QTCORE_DIR AND dir MATCHES "/QtCore$" AND EXISTS "${dir}/QString")
    set(VESMIRA_QTCORE_DIR "${dir}")
  endif()
endforeach()
if(NOT VESMIRA_QTCORE_DIR)
  message(FATAL_ERROR "QtCore's include folder (one that holds the header QString) is not among Qt6::Core's include "
                      "folders: ${vesmira_qt_include_dirs}. The check that the core includes nothing of the GUI "
                      "needs it.")
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  message(FATAL_ERROR "There is no target nlohmann_json::nlohmann_json: find nlohmann_json (or provide it) before "
                      "including CoreIncludeCheck.cmake. The check that the core includes nothing of the GUI needs "
                      "its include folders.")
endif()

# Writes the file that tells the check what the core is and what it may include. The optional fourth argument is the
# folder where AUTOMOC writes the core's moc files, which count as the core's own. nlohmann_json's include folders are
# known only when the build is generated: they go to a second file, <file>-nlohmann.cmake, which the first includes
# (written apart, so that no other path is read as a generator expression). Given a TARGET to read them for, CMake
# 3.25's file(GENERATE) runs out of memory.
function(vesmira_core_include_settings file core_dir qtcore_dir)
  set(generated_dir "")
  if(ARGC GREATER 3)
    set(generated_dir "${ARGV3}")
  endif()
  vesmira_core_include_nlohmann_settings(${file} nlohmann_file)
  file(CONFIGURE OUTPUT ${file} CONTENT [==[
set(CORE_DIR [[@core_dir@]])
set(GENERATED_DIR [[@generated_dir@]])
set(QTCORE_DIR [[@qtcore_dir@]])
include([[@nlohmann_file@]])
set(STANDARD_DIRS [[@CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES@]])
]==] @ONLY)
  file(GENERATE OUTPUT ${nlohmann_file} CONTENT
       "set(NLOHMANN_DIRS [[$<TARGET_PROPERTY:nlohmann_json::nlohmann_json,INTERFACE_INCLUDE_DIRECTORIES>]])\n")
endfunction()

# Sets <out> to the file beside the settings file <file> that holds nlohmann_json's include folders.
function(vesmira_core_include_nlohmann_settings file out)
  string(REGEX REPLACE "\\.cmake$" "" stem "${file}")
  set(${out} "${stem}-nlohmann.cmake" PARENT_SCOPE)
endfunction()

# vesmira_add_core_include_check(<check> <core> <core folder>)
#
# Adds the target <check>, which builds every source of the core library <core> with the core's own flags through a
# one-line source that includes it (a header too), with CheckCoreIncludes.cmake in front of the compiler: it has the
# compiler preprocess instead of compile and fails on a foreign include. The library <core> is made only once it has
# passed. The compiler's dependency output reruns it when the file or anything it includes changes. Called once the
# core has its sources; its other settings may come later.
function(vesmira_add_core_include_check check core core_dir)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${check})
  get_target_property(core_sources ${core} SOURCES)
  get_target_property(core_source_dir ${core} SOURCE_DIR)

  # A core file of a QObject may include its moc file ("X.moc", "moc_X.cpp"), which AUTOMOC writes in the core's
  # autogen folder before the core compiles: the check waits for it too. The core's autogen target then no longer
  # waits for everything the core waits for, which would include the check itself; so the assumption is that no
  # target the core depends on makes a header that moc reads.
  get_target_property(automoc ${core} AUTOMOC)
  set(autogen_dir "")
  if(automoc)
    get_target_property(autogen_dir ${core} AUTOGEN_BUILD_DIR)
    if(NOT autogen_dir)
      set(autogen_dir ${CMAKE_CURRENT_BINARY_DIR}/${core}_autogen)
    endif()
  endif()
  vesmira_core_include_settings(${folder}/settings.cmake ${core_dir} ${VESMIRA_QTCORE_DIR} "${autogen_dir}")

  set(sources "")
  foreach(source IN LISTS core_sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${core_source_dir})
    file(RELATIVE_PATH name ${core_dir} ${source})
    set(wrapper ${folder}/${name}.cpp)
    file(GENERATE OUTPUT ${wrapper} CONTENT "#include \"${source}\"\n")
    list(APPEND sources ${wrapper})
  endforeach()
  vesmira_core_include_nlohmann_settings(${folder}/settings.cmake nlohmann_settings)
  set_source_files_properties(${sources} PROPERTIES
    OBJECT_DEPENDS "${VESMIRA_CHECK_CORE_INCLUDES};${folder}/settings.cmake;${nlohmann_settings}")
  add_library(${check} OBJECT ${sources})
  # The core's own definitions, options, include folders and compile features, with those the libraries it links
  # bring, whenever they are set; it links them too, so that their folders stay system ones as in the core's compile.
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${core},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${core},COMPILE_OPTIONS>)
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${core},INCLUDE_DIRECTORIES>)
  target_compile_features(${check} PRIVATE $<TARGET_PROPERTY:${core},COMPILE_FEATURES>)
  target_link_libraries(${check} PRIVATE $<TARGET_PROPERTY:${core},LINK_LIBRARIES>)
  # What takes no generator expression, the language standard and the compiler launcher, is set once the folder that
  # adds the check has been read, so that the core may be given them later too.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vesmira_finish_core_include_check [[${check}]] [[${core}]])")
  if(automoc)
    get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
    if(multi_config)
      target_include_directories(${check} BEFORE PRIVATE ${autogen_dir}/include_$<CONFIG>)
    else()
      target_include_directories(${check} BEFORE PRIVATE ${autogen_dir}/include)
    endif()
    set_target_properties(${core} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
    add_dependencies(${check} ${core}_autogen)
  endif()
  # Each core file is checked on its own, never in a unity build's source, where the check would not find it.
  set_target_properties(${check} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF EXPORT_COMPILE_COMMANDS OFF)
  add_dependencies(${core} ${check})
endfunction()

# Gives the check the core's language standard and puts the check in front of the compiler; a launcher the core is
# given (ccache, distcc) stays in front of the compiler, after the check, so the check's compiler runs go through it.
function(vesmira_finish_core_include_check check core)
  foreach(property CXX_STANDARD CXX_STANDARD_REQUIRED CXX_EXTENSIONS)
    get_target_property(value ${core} ${property})
    if(NOT value MATCHES "-NOTFOUND$")
      set_target_properties(${check} PROPERTIES ${property} "${value}")
    endif()
  endforeach()
  set(launcher ${CMAKE_COMMAND} -DSETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${check}/settings.cmake
      -P ${VESMIRA_CHECK_CORE_INCLUDES} --)
  get_target_property(core_launcher ${core} CXX_COMPILER_LAUNCHER)
  if(core_launcher)
    list(APPEND launcher ${core_launcher})
  endif()
  set_target_properties(${check} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
endfunction()
