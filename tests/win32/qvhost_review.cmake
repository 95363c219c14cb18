# qvhost run through the real review window, driven by its key script, under Wine:
#   cmake -DEMULATOR=... -DQVHOST=... -DQVSPELL=... -DPLUGIN=... -DSEGMENTS=... -DWORK=...
#         -DSCENARIO=... -P
# WORK stands in for the temporary folder, so the stored decisions of one scenario are its own.
cmake_minimum_required(VERSION 3.25)

set(failures 0)
macro(fail message)
  message("FAIL ${SCENARIO}: ${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

function(windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

# Runs a win32 program with TMP set to WORK (a Wine process takes TMP from the prefix's
# registry, not from the Unix environment, so a batch file sets it); sets out, err, rc.
function(run_in_work program)
  file(MAKE_DIRECTORY "${WORK}")
  windows_path(work_win "${WORK}")
  windows_path(exe_win "${program}")
  file(WRITE "${WORK}/run.bat" "@set \"TMP=${work_win}\"\r\n@\"${exe_win}\" %*\r\n")
  windows_path(bat_win "${WORK}/run.bat")
  execute_process(COMMAND ${EMULATOR} cmd /c "${bat_win}" ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE code
                  TIMEOUT 120)
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
  set(rc "${code}" PARENT_SCOPE)
endfunction()

# The lines of a text as a sorted list; with KEYS each line's word becomes the key the
# host receives (a word holding a lower-case letter in lower case).
function(sorted_lines out text)
  cmake_parse_arguments(ARG "KEYS" "" "" ${ARGN})
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(result "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^segments=")
      continue()
    endif()
    if(ARG_KEYS)
      string(REGEX REPLACE "^([^\t]*)\t.*$" "\\1" id "${line}")
      string(REGEX REPLACE "^[^\t]*\t" "" word "${line}")
      if(word MATCHES "[a-z]")
        string(TOLOWER "${word}" word)
      endif()
      set(line "${id}\t${word}")
    endif()
    list(APPEND result "${line}")
  endforeach()
  list(SORT result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(review what keys expected)
  run_in_work("${QVHOST}" run "${plugin_win}" "${segments_win}" ${ARGN} --keys "${keys}")
  sorted_lines(got "${out}")
  if(NOT rc STREQUAL "0")
    fail("${what}: exit code ${rc}; stderr: ${err}")
  elseif(NOT got STREQUAL expected)
    string(REPLACE ";" "\n" got_text "${got}")
    string(REPLACE ";" "\n" expected_text "${expected}")
    fail("${what}: results differ\n--- expected\n${expected_text}\n--- got\n${got_text}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

windows_path(plugin_win "${PLUGIN}")
windows_path(segments_win "${SEGMENTS}")
file(REMOVE_RECURSE "${WORK}")

if(SCENARIO STREQUAL "sample")
  # What the speller reports on the file, as the host receives it.
  run_in_work("${QVSPELL}" check "${segments_win}")
  if(NOT rc STREQUAL "0")
    fail("qvspell check: exit code ${rc}; stderr: ${err}")
  endif()
  sorted_lines(every_instance "${out}" KEYS)
  list(LENGTH every_instance count)
  if(count LESS 10)
    fail("qvspell check found only ${count} instances")
  endif()
  # A fresh run starts in the accept mode: the mode command, its message closed with Enter.
  review("every unknown word after the change to the discard mode" "Ctrl+M Enter ok"
         "${every_instance}")
  review("OK at once in the discard mode" "ok" "${every_instance}")
  review("every word moved to the false alarms" "Ctrl+Shift+Right ok" "")
  review("the next run restores the decisions" "ok" "")
  review("Cancel reports nothing" "Ctrl+Shift+Left cancel" "")
  review("and stores nothing" "ok" "")
elseif(SCENARIO STREQUAL "two_segments")
  set(both "s1\tteh;s2\tsecnd")
  review("ANSI" "Ctrl+M Enter ok" "${both}")
  review("UTF-16" "ok" "${both}" --unicode)
  review("Cancel" "cancel" "")
else()
  fail("unknown scenario")
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failure(s)")
endif()
