# For the scripts that run the include check (CHECK) on core files of their own, case by case.
#
# run_check(<case> <settings file> <wanted> <compile command>...) runs the check with the settings file in front of
# the compile command and appends to the variable `failed` unless the check passes where <wanted> is empty, or fails
# with output that matches <wanted>.
function(run_check case settings wanted)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -P ${CHECK} -- ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(wanted STREQUAL "" AND NOT result EQUAL 0)
    set(failed "${failed}${case}: the check should pass; instead:\n${out}\n" PARENT_SCOPE)
  elseif(NOT wanted STREQUAL "" AND (result EQUAL 0 OR NOT out MATCHES "${wanted}"))
    set(failed "${failed}${case}: the check should fail with ${wanted}; instead:\n${out}\n" PARENT_SCOPE)
  else()
    message(STATUS "${case}: as it should")
  endif()
endfunction()
