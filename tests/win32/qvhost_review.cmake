# qvhost run through the real review window, driven by its key script, under Wine:
#   cmake -DEMULATOR=... -DQVHOST=... -DQVSPELL=... -DPLUGIN=... -DSEGMENTS=... -DWORK=...
#         -DSCENARIO=... -P
# WORK stands in for the temporary folder, so the stored decisions of one scenario are its own.
include("${CMAKE_CURRENT_LIST_DIR}/../support/cli_harness.cmake")

# Runs a win32 program with WORK as its temporary folder; sets qv_out, qv_err and qv_rc.
function(run_in_work program)
  cli_run(PROGRAM "${program}" TEMP "${WORK}" TIMEOUT 120 ARGS ${ARGN})
  set(qv_out "${qv_out}" PARENT_SCOPE)
  set(qv_err "${qv_err}" PARENT_SCOPE)
  set(qv_rc "${qv_rc}" PARENT_SCOPE)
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
  sorted_lines(got "${qv_out}")
  if(NOT qv_rc STREQUAL "0")
    fail("${what}: exit code ${qv_rc}; stderr: ${qv_err}")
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
  if(NOT qv_rc STREQUAL "0")
    fail("qvspell check: exit code ${qv_rc}; stderr: ${qv_err}")
  endif()
  sorted_lines(every_instance "${qv_out}" KEYS)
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
  # Cancel after a change asks first: No stays in the review, Yes cancels it.
  review("Cancel reports nothing" "Ctrl+Shift+Left cancel n cancel y" "")
  review("and stores nothing" "ok" "")
elseif(SCENARIO STREQUAL "two_segments")
  set(both "s1\tteh;s2\tsecnd")
  review("ANSI" "Ctrl+M Enter ok" "${both}")
  review("UTF-16" "ok" "${both}" --unicode)
  review("Cancel" "cancel" "")
else()
  fail("unknown scenario")
endif()

cli_finish("${SCENARIO}")
