# Delay-loaded system DLLs for win32 programs: such a DLL is loaded at the first call into
# it instead of when the process starts. Under Wine, loading the window-system DLLs starts the
# desktop process and the display driver, which costs a command that never opens a window
# more than its own work.
#
# qv_delay_load(target DLLS name...) links TARGET against delay-import libraries made from
# the system's import libraries (same DLL names, same functions), found in a folder that only
# TARGET's link searches before the system's. Every library that names one of these DLLs then
# resolves to the delayed one, mingw's own start-up libraries included. The DLLs are listed
# in TARGET's property QV_DELAYED_DLLS.
if(NOT WIN32)
  return()
endif()

set(QV_DELAYED_IMPORT_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/MakeDelayedImportLibrary.cmake")

function(qv_delay_load target)
  cmake_parse_arguments(ARG "" "" "DLLS" ${ARGN})
  # A folder of the target's own holding exactly the listed libraries: one left from an
  # earlier list would still be found first and delay a DLL no longer listed.
  set(dir "${CMAKE_BINARY_DIR}/delayed-imports/${target}")
  set(outputs "")
  foreach(dll ${ARG_DLLS})
    list(APPEND outputs "${dir}/lib${dll}.a")
  endforeach()
  # The list itself, rewritten only when it changes, so that a change relinks the target.
  file(CONFIGURE OUTPUT "${dir}/delayed-dlls.txt" CONTENT "${ARG_DLLS}\n")
  file(GLOB present "${dir}/*.a")
  foreach(file ${present})
    if(NOT file IN_LIST outputs)
      file(REMOVE "${file}")
    endif()
  endforeach()
  foreach(dll ${ARG_DLLS})
    unset(system_library)
    find_library(system_library NAMES "lib${dll}.a" REQUIRED NO_CACHE)
    add_custom_command(
        OUTPUT "${dir}/lib${dll}.a"
        COMMAND ${CMAKE_COMMAND} "-DDLLTOOL=${CMAKE_DLLTOOL}" "-DNM=${CMAKE_NM}"
                "-DOBJCOPY=${CMAKE_OBJCOPY}" "-DINPUT=${system_library}"
                "-DOUTPUT=${dir}/lib${dll}.a" -P "${QV_DELAYED_IMPORT_SCRIPT}"
        DEPENDS "${system_library}" "${QV_DELAYED_IMPORT_SCRIPT}"
        COMMENT "Making the delay-import library of ${dll} for ${target}"
        VERBATIM)
  endforeach()
  add_custom_target(${target}_delayed_imports DEPENDS ${outputs})
  add_dependencies(${target} ${target}_delayed_imports)
  target_link_directories(${target} BEFORE PRIVATE "${dir}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs} "${dir}/delayed-dlls.txt")
  # For the tests that check the program's delayed imports.
  set_property(TARGET ${target} APPEND PROPERTY QV_DELAYED_DLLS ${ARG_DLLS})
endfunction()
