# Runs COMMAND (a list) and checks its exit code and, when EXPECTED_OUTPUT names a file,
# that standard output equals it byte for byte. Standard error is echoed for the log.
# OUTPUT_FILE sends standard output to that file instead (/dev/full, say).
if(OUTPUT_FILE)
  execute_process(COMMAND ${COMMAND} RESULT_VARIABLE exit_code OUTPUT_FILE "${OUTPUT_FILE}"
      ERROR_VARIABLE errors)
else()
  execute_process(COMMAND ${COMMAND} RESULT_VARIABLE exit_code OUTPUT_VARIABLE output
      ERROR_VARIABLE errors)
endif()
message("${errors}")
if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECTED_EXIT}\n${output}")
endif()
if(EXPECTED_OUTPUT)
  file(READ "${EXPECTED_OUTPUT}" expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "output differs from ${EXPECTED_OUTPUT}:\n${output}")
  endif()
endif()
