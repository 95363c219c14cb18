# Unpacks the product archive and the symbols archive beside it into WORK and checks that
# each holds its one folder, and that a host loads the plug-in from the product folder:
# `qvhost info` run from the unpacked folder on the unpacked (stripped) DLL prints the
# declaration.
# Arguments: ARCHIVE, SYMBOLS_ARCHIVE, WORK, WINE_RUN, EXPECTED_INFO.
file(REMOVE_RECURSE "${WORK}")
foreach(pair "${ARCHIVE}|QuarvelQASpellerH_en_GB"
             "${SYMBOLS_ARCHIVE}|QuarvelQASpellerH_en_GB-symbols")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 archive)
  list(GET pair 1 expected_top)
  file(MAKE_DIRECTORY "${WORK}/unpacking")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${archive}"
      WORKING_DIRECTORY "${WORK}/unpacking" RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "the archive ${archive} does not unpack (${unpacked})")
  endif()
  file(GLOB top RELATIVE "${WORK}/unpacking" "${WORK}/unpacking/*")
  if(NOT top STREQUAL expected_top)
    message(FATAL_ERROR "the archive ${archive} should hold one folder ${expected_top}, holds: ${top}")
  endif()
  file(RENAME "${WORK}/unpacking/${top}" "${WORK}/${top}")
  file(REMOVE "${WORK}/unpacking")
endforeach()
set(folder "${WORK}/QuarvelQASpellerH_en_GB")
set(missing "")
foreach(name QuarvelQASpellerH_en_GB.dll libhunspell.dll en_GB.aff en_GB.dic en_GB.qvdi en_GB.qvsw
        en_GB.qvswi QuarvelSpellerOLH.chm qvspell.exe qvhost.exe INSTALL.txt LICENSE.txt LICENSE-hunspell.txt
        LICENSE-en_GB-dictionary.txt LICENSE-mingw-w64-runtime-and-winpthreads.txt
        LICENSE-gcc-runtime.txt LICENSE-expat.txt LICENSE-unicode-data.txt LICENSE-special-words-iso-codes.txt
        LICENSE-special-words-tzdata.txt LICENSE-special-words-libgweather.txt)
  if(NOT EXISTS "${folder}/${name}")
    string(APPEND missing " ${name}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "missing from the archive:${missing}")
endif()
file(READ "${folder}/INSTALL.txt" install)
if(NOT install MATCHES "Unblock")
  message(FATAL_ERROR "INSTALL.txt does not say to unblock the archive")
endif()

execute_process(COMMAND ${WINE_RUN} "${folder}/qvhost.exe" info
                        "Z:${folder}/QuarvelQASpellerH_en_GB.dll"
    RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(READ "${EXPECTED_INFO}" expected)
if(NOT rc EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "qvhost info on the unpacked DLL: exit ${rc}\n${output}\n${errors}")
endif()
