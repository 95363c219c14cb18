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
  set(dir "${CMAKE_BINARY_DIR}/delayed-imports")
  set(outputs "")
  foreach(dll ${ARG_DLLS})
    set(output "${dir}/lib${dll}.a")
    if(NOT TARGET qv_delayed_${dll})
      unset(system_library)
      find_library(system_library NAMES "lib${dll}.a" REQUIRED NO_CACHE)
      add_custom_command(
          OUTPUT "${output}"
          COMMAND ${CMAKE_COMMAND} "-DDLLTOOL=${CMAKE_DLLTOOL}" "-DNM=${CMAKE_NM}"
                  "-DOBJCOPY=${CMAKE_OBJCOPY}" "-DINPUT=${system_library}"
                  "-DOUTPUT=${output}" -P "${QV_DELAYED_IMPORT_SCRIPT}"
          DEPENDS "${system_library}" "${QV_DELAYED_IMPORT_SCRIPT}"
          COMMENT "Making the delay-import library of ${dll}"
          VERBATIM)
      add_custom_target(qv_delayed_${dll} DEPENDS "${output}")
    endif()
    add_dependencies(${target} qv_delayed_${dll})
    list(APPEND outputs "${output}")
  endforeach()
  target_link_directories(${target} BEFORE PRIVATE "${dir}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
  # For the tests that check the program's delayed imports.
  set_property(TARGET ${target} APPEND PROPERTY QV_DELAYED_DLLS ${ARG_DLLS})
endfunction()
