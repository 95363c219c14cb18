# Unpacks the product archive into WORK and checks that it holds the product folder and
# that a host loads the plug-in from there: `qvhost info` run from the unpacked folder on
# the unpacked DLL prints the declaration.
# Arguments: ARCHIVE, WORK, WINE_RUN, EXPECTED_INFO.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${ARCHIVE}" WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "the archive ${ARCHIVE} does not unpack (${unpacked})")
endif()

file(GLOB top RELATIVE "${WORK}" "${WORK}/*")
if(NOT top STREQUAL "QuarvelQASpellerH_en_GB")
  message(FATAL_ERROR "the archive should hold one folder QuarvelQASpellerH_en_GB, holds: ${top}")
endif()
set(folder "${WORK}/QuarvelQASpellerH_en_GB")
set(missing "")
foreach(name QuarvelQASpellerH_en_GB.dll libhunspell.dll en_GB.aff en_GB.dic en_GB.qvdi en_GB.qvsw
        QuarvelSpellerOLH.chm qvspell.exe qvhost.exe INSTALL.txt LICENSE-hunspell.txt
        LICENSE-en_GB-dictionary.txt LICENSE-mingw-w64-runtime-and-winpthreads.txt
        LICENSE-gcc-runtime.txt LICENSE-unicode-data.txt LICENSE-special-words-iso-codes.txt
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
