# Project-wide compiler settings and the helpers every folder uses.

set(QV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-qual
    -Wmissing-declarations -Wimplicit-fallthrough)
# GCC 12 reports -Wrestrict for plain std::string concatenation at -O3 (a known false
# positive of that release); the warning finds nothing real in this code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QV_WARNINGS -Wno-restrict)
endif()
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()

# Settings shared by every target of this project (not by third-party code).
add_library(qv_settings INTERFACE)
target_compile_options(qv_settings INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${QV_WARNINGS}>)
target_include_directories(qv_settings INTERFACE "${CMAKE_SOURCE_DIR}/src")

if(WIN32)
  # Windows 7 API level; wide-character Win32 API; no C runtime DLLs at run time.
  target_compile_definitions(qv_settings INTERFACE
      _WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  target_link_options(qv_settings INTERFACE -static -static-libgcc -static-libstdc++)
  set(QV_PLATFORM_DIR win32)
  include(DelayedImports)
else()
  set(QV_PLATFORM_DIR posix)
  if(QV_SANITIZE)
    target_compile_options(qv_settings INTERFACE -fsanitize=address,undefined
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qv_settings INTERFACE -fsanitize=address,undefined)
  endif()
  if(QV_FUZZ)
    # Coverage for libFuzzer in every project library; the targets add -fsanitize=fuzzer.
    target_compile_options(qv_settings INTERFACE -fsanitize=fuzzer-no-link)
  endif()
endif()

# Product files (plug-in, wrapper, tools, dictionary) land in one folder.
file(MAKE_DIRECTORY "${QV_PRODUCT_DIR}")

# The shipped win32 binaries are stripped; what the strip takes (the symbol table and the
# DWARF of the runtime libraries) goes to NAME.debug in a symbols folder beside the product
# folder, for reading crash reports. Each binary carries a build id (a CodeView RSDS record)
# that its debug file repeats, and a .gnu_debuglink naming that file.
if(WIN32)
  get_filename_component(product_parent "${QV_PRODUCT_DIR}" DIRECTORY)
  get_filename_component(product_folder "${QV_PRODUCT_DIR}" NAME)
  set(QV_SYMBOLS_DIR "${product_parent}/${product_folder}-symbols" CACHE INTERNAL
      "Debug files of the product's binaries")
  file(MAKE_DIRECTORY "${QV_SYMBOLS_DIR}")
endif()

function(qv_product_output target)
  set_target_properties(${target} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY "${QV_PRODUCT_DIR}"
      LIBRARY_OUTPUT_DIRECTORY "${QV_PRODUCT_DIR}")
  if(WIN32)
    set(debug_file "${QV_SYMBOLS_DIR}/$<TARGET_FILE_NAME:${target}>.debug")
    target_link_options(${target} PRIVATE -Wl,--build-id)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE:${target}>" "${debug_file}"
        COMMAND "${CMAKE_OBJCOPY}" --strip-all "--add-gnu-debuglink=${debug_file}"
                "$<TARGET_FILE:${target}>"
        VERBATIM)
  endif()
endfunction()

# qv_add_unit_test(name SOURCES ... LIBRARIES ...)
# A GoogleTest program, built in both builds; the win32 one runs under Wine through the
# toolchain's emulator.
function(qv_add_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qv_settings ${ARG_LIBRARIES} GTest::gtest GTest::gmock
      qv_test_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QV_PRODUCT_DIR=${QV_PRODUCT_DIR};QV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# qv_add_library(name [SUBDIRS dir...] [DEPENDS lib...] [PRIVATE_DEPENDS lib...])
# A static library of every .cpp in the calling folder (and the given subfolders).
# DEPENDS: the libraries whose headers its own headers include, so its users get them too;
# PRIVATE_DEPENDS: those only its sources include, and the system's import libraries.
# A folder that holds no sources yet gives an interface library with the DEPENDS links.
function(qv_add_library name)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(dir ${ARG_SUBDIRS})
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC qv_settings ${ARG_DEPENDS}
        PRIVATE ${ARG_PRIVATE_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qv_settings ${ARG_DEPENDS})
  endif()
endfunction()
