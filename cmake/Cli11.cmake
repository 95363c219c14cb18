# qv_cli11: the argument parser of qvspell, CLI11 from Debian's libcli11-dev (header-only).
# Its headers are copied into the build tree, so that the win32 build takes them without
# the rest of the native include folder.
if(TARGET qv_cli11)
  return()
endif()
find_path(QV_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT QV_CLI11_INCLUDE_DIR)
  message(FATAL_ERROR "CLI11's headers (CLI/CLI.hpp) are missing; run scripts/setup")
endif()
set(cli11_copy "${CMAKE_BINARY_DIR}/cli11-include")
file(GLOB cli11_headers "${QV_CLI11_INCLUDE_DIR}/CLI/*.hpp")
file(COPY ${cli11_headers} DESTINATION "${cli11_copy}/CLI")
add_library(qv_cli11 INTERFACE)
target_include_directories(qv_cli11 SYSTEM INTERFACE "${cli11_copy}")
