# cmake -DDLLTOOL=... -DNM=... -DOBJCOPY=... -DINPUT=libX.a -DOUTPUT=libX.a -P this file
# Makes a delay-import library with the DLL name and the functions of the import library
# INPUT. Import names are the symbols without their leading underscore and stdcall suffix,
# as in mingw-w64's own import libraries; data exports are left out (they cannot be
# delay-loaded, so a use of one fails to link rather than at run time).
foreach(variable DLLTOOL NM OBJCOPY INPUT OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
      ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}): ${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run("${DLLTOOL}" --identify "${INPUT}" --identify-strict)
string(STRIP "${output}" dll_name)

run("${NM}" --defined-only --extern-only "${INPUT}")
string(REGEX MATCHALL "[0-9a-fA-F]+ T _[A-Za-z_][A-Za-z0-9_]*(@[0-9]+)?\n" lines "${output}")
set(exports "")
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-fA-F]+ T _([^\n]*)\n$" "\\1" name "${line}")
  list(APPEND exports "${name}")
endforeach()
list(REMOVE_DUPLICATES exports)
list(LENGTH exports count)
if(count EQUAL 0)
  message(FATAL_ERROR "${INPUT} names no functions")
endif()

get_filename_component(name "${OUTPUT}" NAME_WE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(work "${folder}/${name}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
list(JOIN exports "\n" export_lines)
file(WRITE "${work}/${name}.def" "LIBRARY \"${dll_name}\"\nEXPORTS\n${export_lines}\n")

# dlltool writes its temporary objects into the working folder.
set(partial "${work}/${name}.a")
execute_process(COMMAND "${DLLTOOL}" --kill-at --input-def "${name}.def"
        --output-delaylib "${name}.a" --temp-prefix "${name}"
    WORKING_DIRECTORY "${work}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dlltool failed on ${INPUT} (${status}): ${errors}")
endif()

# Each function's code section holds its jump stub and, after it, the thunk that loads the
# DLL, which the function's import slot points to until the first call. GNU ld drops the code
# section of an import-library member whose stub no one names (right for an ordinary import,
# whose slot the loader fills), which would leave the slot of a function called only through
# it (__declspec(dllimport)) empty. Marked as data, the section is kept; it still lands in
# the output's .text.
run("${OBJCOPY}" "--rename-section" ".text=.text$delayed,alloc,load,readonly,contents,data"
    "${partial}")
file(RENAME "${partial}" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
