# Checks what the unpacked product and symbols archives hold (check_archive.cmake unpacked
# them into WORK): stripped binaries whose debug files match them by build id, the project's
# licence, the changes to Hunspell as a patch that turns the fetched source into the edited
# copy the engine is built from, and a notice of them; every text with CR LF line ends and
# every licence text whole, pointing into no Debian file system.
# Arguments: WORK, CHECK_BINARIES, LICENSE, HUNSPELL_PATCH (its name), HUNSPELL_SOURCE (the
# fetched src/hunspell), HUNSPELL_EDITED (the edited copy), HUNSPELL_ADDITIONS,
# COMMON_LICENSES.
cmake_minimum_required(VERSION 3.25)
set(folder "${WORK}/QuarvelQASpellerH_en_GB")
set(symbols "${WORK}/QuarvelQASpellerH_en_GB-symbols")
set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

execute_process(COMMAND bash "${CHECK_BINARIES}" "${folder}" "${symbols}"
    RESULT_VARIABLE rc ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  fail("the unpacked binaries and symbols: ${errors}")
endif()

string(REGEX REPLACE "\\.patch$" ".txt" notice_name "${HUNSPELL_PATCH}")
foreach(name LICENSE.txt "${HUNSPELL_PATCH}" "${notice_name}")
  if(NOT EXISTS "${folder}/${name}")
    fail("missing from the archive: ${name}")
  endif()
endforeach()

# Texts: everything but the binaries, the help file and the engine's data files.
file(GLOB members RELATIVE "${folder}" "${folder}/*")
set(texts "")
foreach(name IN LISTS members)
  if(NOT name MATCHES "\\.(dll|exe|chm|aff|dic|qvdi|qvsw|qvswi)$")
    list(APPEND texts "${name}")
  endif()
endforeach()
# file(READ) drops the CR of each CR LF, so the line ends are counted by grep: lines that
# lack the CR, the last line too when it has no line end.
set(ENV{LC_ALL} C)
foreach(name IN LISTS texts)
  execute_process(COMMAND grep -c -v "\r$" "${folder}/${name}" OUTPUT_VARIABLE bare_lines
      OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(READ "${folder}/${name}" text)
  if(text STREQUAL "" OR NOT bare_lines EQUAL 0)
    fail("${name} does not have CR LF line ends throughout (${bare_lines} lines without)")
  endif()
  if(text MATCHES "/usr/share/|common-licenses")
    fail("${name} still points into a Debian file system")
  endif()
  # Each licence a Debian text only pointed to is there in full.
  string(REGEX MATCHALL "\\[[A-Za-z0-9.+-]+, in full at the end of this file\\]" references
         "${text}")
  list(REMOVE_DUPLICATES references)
  foreach(reference IN LISTS references)
    string(REGEX REPLACE "^\\[([^,]+),.*" "\\1" licence "${reference}")
    file(READ "${COMMON_LICENSES}/${licence}" full)
    string(FIND "${text}" "${full}" at)
    if(at EQUAL -1)
      fail("${name} refers to ${licence} in full, but does not hold its text")
    endif()
  endforeach()
endforeach()
list(LENGTH texts text_count)
if(text_count LESS 10)
  fail("only ${text_count} texts in the archive: ${texts}")
endif()

# The project's licence, as the repository holds it.
file(READ "${LICENSE}" license)
file(READ "${folder}/LICENSE.txt" shipped_license)
if(NOT license MATCHES "^MIT License" OR NOT shipped_license STREQUAL license)
  fail("LICENSE.txt is not the repository's MIT licence")
endif()

# The patch turns the fetched source into the edited copy, with the added headers.
set(patched "${WORK}/hunspell-patched")
file(REMOVE_RECURSE "${patched}")
file(MAKE_DIRECTORY "${patched}/src")
file(COPY "${HUNSPELL_SOURCE}/" DESTINATION "${patched}/src/hunspell")
execute_process(COMMAND patch -p1 --quiet -i "${folder}/${HUNSPELL_PATCH}"
    WORKING_DIRECTORY "${patched}" RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
  fail("${HUNSPELL_PATCH} does not apply to ${HUNSPELL_SOURCE}: ${output}${errors}")
else()
  file(GLOB edited RELATIVE "${HUNSPELL_EDITED}" "${HUNSPELL_EDITED}/*")
  file(GLOB additions RELATIVE "${HUNSPELL_ADDITIONS}" "${HUNSPELL_ADDITIONS}/*")
  set(compared 0)
  foreach(pair IN LISTS edited additions)
    if(EXISTS "${HUNSPELL_EDITED}/${pair}")
      set(expected "${HUNSPELL_EDITED}/${pair}")
    else()
      set(expected "${HUNSPELL_ADDITIONS}/${pair}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${expected}"
                            "${patched}/src/hunspell/${pair}" RESULT_VARIABLE differs)
    if(differs)
      fail("the patched source's ${pair} is not the engine's")
    endif()
    math(EXPR compared "${compared} + 1")
  endforeach()
  if(compared EQUAL 0)
    fail("no file of the edited copy to compare in ${HUNSPELL_EDITED}")
  endif()
endif()

# The notice names the patch and every file it changes or adds.
if(EXISTS "${folder}/${notice_name}")
  file(READ "${folder}/${notice_name}" notice)
  file(STRINGS "${folder}/${HUNSPELL_PATCH}" patched_files REGEX "^\\+\\+\\+ b/")
  string(FIND "${notice}" "${HUNSPELL_PATCH}" at)
  if(at EQUAL -1 OR NOT patched_files)
    fail("${notice_name} does not name ${HUNSPELL_PATCH}, or the patch holds no file")
  endif()
  foreach(line IN LISTS patched_files)
    string(REGEX REPLACE "^\\+\\+\\+ b/src/hunspell/([^\r\t]*).*" "\\1" name "${line}")
    string(FIND "${notice}" "${name}" at)
    if(at EQUAL -1)
      fail("${notice_name} does not name ${name}")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "the product archive:${failures}")
endif()
