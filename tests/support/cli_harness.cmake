# What the command-line test scripts share: counted failures, Windows paths for Wine, and
# running a program with a temporary folder of the test's own.
#   include("${CMAKE_CURRENT_LIST_DIR}/<relative path>/tests/support/cli_harness.cmake")
# A script calls fail() for each check that does not hold and cli_finish() at its end, so
# one run reports every failing check, not only the first.
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# A macro, so that the count changes in the caller's scope; a function that calls it hands
# the count on with set(failures ${failures} PARENT_SCOPE).
macro(fail message)
  if(DEFINED SCENARIO)
    message("FAIL ${SCENARIO}: ${message}")
  else()
    message("FAIL ${message}")
  endif()
  math(EXPR failures "${failures} + 1")
endmacro()

# Ends the script: an error when any check failed, else a line that says it passed.
macro(cli_finish what)
  if(failures GREATER 0)
    message(FATAL_ERROR "${what}: ${failures} check(s) failed")
  endif()
  message("${what}: passed")
endmacro()

# The Wine name of a Unix path (drive Z: is the root).
function(windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# cli_run(PROGRAM exe [TEMP folder] [INPUT_FILE file] [OUTPUT_FILE file] [TIMEOUT s]
#         [ARGS argument...])
# Runs the program, under EMULATOR when that is set; sets qv_out, qv_err and qv_rc.
# TEMP is the temporary folder the program sees (natively also its per-user settings
# folder), so that stored state of the user's own is never read or written. A Wine process
# takes TMP from the prefix's registry, not from the Unix environment: a batch file sets it.
# With OUTPUT_FILE standard output goes to that file and qv_out is empty.
function(cli_run)
  cmake_parse_arguments(RUN "" "PROGRAM;TEMP;INPUT_FILE;OUTPUT_FILE;TIMEOUT" "ARGS" ${ARGN})
  set(options ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(RUN_OUTPUT_FILE)
    list(APPEND options OUTPUT_FILE "${RUN_OUTPUT_FILE}")
  else()
    list(APPEND options OUTPUT_VARIABLE out)
  endif()
  if(RUN_INPUT_FILE)
    list(APPEND options INPUT_FILE "${RUN_INPUT_FILE}")
  endif()
  if(RUN_TIMEOUT)
    list(APPEND options TIMEOUT "${RUN_TIMEOUT}")
  endif()
  set(command "${RUN_PROGRAM}")
  if(RUN_TEMP)
    file(MAKE_DIRECTORY "${RUN_TEMP}")
    if(EMULATOR)
      windows_path(temp_win "${RUN_TEMP}")
      windows_path(exe_win "${RUN_PROGRAM}")
      get_filename_component(name "${RUN_PROGRAM}" NAME_WE)
      set(batch "${RUN_TEMP}/${name}.bat")
      file(WRITE "${batch}" "@set \"TMP=${temp_win}\"\r\n@\"${exe_win}\" %*\r\n")
      windows_path(batch_win "${batch}")
      set(command cmd /c "${batch_win}")
    else()
      set(ENV{TMPDIR} "${RUN_TEMP}")
      set(ENV{XDG_CONFIG_HOME} "${RUN_TEMP}/config")
    endif()
  endif()
  execute_process(COMMAND ${EMULATOR} ${command} ${RUN_ARGS} ${options})
  set(qv_out "${out}" PARENT_SCOPE)
  set(qv_err "${err}" PARENT_SCOPE)
  set(qv_rc "${rc}" PARENT_SCOPE)
endfunction()

# Exit code 0 and exactly the expected standard output.
function(expect_output what expected)
  if(NOT qv_rc STREQUAL "0")
    fail("${what}: exit code ${qv_rc}; stderr: ${qv_err}")
  elseif(NOT qv_out STREQUAL expected)
    fail("${what}: output differs\n--- expected\n${expected}--- got\n${qv_out}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# One line on standard error, "PROGRAM: message", as a refused command writes it.
function(expect_one_message what program)
  if(NOT qv_err MATCHES "^${program}: [^\n]+\n$")
    fail("${what}: expected one line on standard error, got: ${qv_err}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()
