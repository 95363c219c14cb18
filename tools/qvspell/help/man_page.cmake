# Makes the man page qvspell.1 with help2man from the help texts that qvspell prints:
# qvspell's own, then each command's under its name, so that one page explains them all.
#   cmake -DHELP_DIR=DIR -DCOMMANDS="check;run;..." -DVERSION=X -DOUTPUT=FILE -P man_page.cmake
cmake_minimum_required(VERSION 3.25)
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(FATAL_ERROR "help2man is missing; run scripts/setup")
endif()
# help2man reads a program's --help and --version: a stand-in named qvspell prints the texts.
get_filename_component(work "${OUTPUT}.work" ABSOLUTE)
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(READ "${HELP_DIR}/qvspell.txt" all)
foreach(command ${COMMANDS})
  file(READ "${HELP_DIR}/${command}.txt" text)
  # Each command's usage lines open its own section instead of the page's synopsis.
  string(REGEX REPLACE "(^|\n)Usage: " "\\1  " text "${text}")
  string(REGEX REPLACE "\n  or:  " "\n  " text "${text}")
  string(APPEND all "\nqvspell ${command}:\n${text}")
endforeach()
file(WRITE "${work}/help.txt" "${all}")
file(WRITE "${work}/qvspell"
     "#!/bin/sh\nif [ \"$1\" = --version ]; then echo 'qvspell ${VERSION}'; else cat '${work}/help.txt'; fi\n")
file(CHMOD "${work}/qvspell" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
    COMMAND "${HELP2MAN}" --no-info --section=1 --source=Quarvel
            "--name=check British English spelling as the Quarvel plug-in does"
            "--output=${OUTPUT}" "${work}/qvspell"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE_RECURSE "${work}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${err}")
endif()
