# qv_expat: the streaming XML parser of the XLIFF and TMX readers. Natively Debian's
# libexpat1-dev; for win32 expat is compiled from Debian's source package, which
# scripts/setup fetches into build/cache/expat-src/ as it does Hunspell's.
if(TARGET qv_expat)
  return()
endif()
if(NOT WIN32)
  find_package(EXPAT REQUIRED)
  add_library(qv_expat INTERFACE)
  target_link_libraries(qv_expat INTERFACE EXPAT::EXPAT)
  return()
endif()

if(NOT EXISTS "${QV_EXPAT_SOURCE_DIR}/xmlparse.c")
  file(GLOB candidates "${CMAKE_SOURCE_DIR}/build/cache/expat-src/expat-*/expat/lib")
  if(NOT candidates)
    unset(QV_EXPAT_SOURCE_DIR CACHE)
    message(FATAL_ERROR "expat's source is missing; run scripts/setup")
  endif()
  list(GET candidates 0 found)
  set(QV_EXPAT_SOURCE_DIR "${found}" CACHE PATH "expat's lib folder" FORCE)
endif()
# The settings its own build would choose for this target: little-endian, namespaces and
# the DTD (with its entity-expansion limits), entropy from rand_s.
set(expat_config_dir "${CMAKE_BINARY_DIR}/expat-config")
file(WRITE "${expat_config_dir}/expat_config.h.new"
     "#ifndef EXPAT_CONFIG_H\n#define EXPAT_CONFIG_H 1\n#define BYTEORDER 1234\n"
     "#define HAVE_STDINT_H 1\n#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n"
     "#define HAVE_MEMMOVE 1\n#define XML_CONTEXT_BYTES 1024\n#define XML_DTD 1\n"
     "#define XML_NS 1\n#endif\n")
file(COPY_FILE "${expat_config_dir}/expat_config.h.new" "${expat_config_dir}/expat_config.h"
     ONLY_IF_DIFFERENT)
add_library(qv_expat STATIC "${QV_EXPAT_SOURCE_DIR}/xmlparse.c"
    "${QV_EXPAT_SOURCE_DIR}/xmlrole.c" "${QV_EXPAT_SOURCE_DIR}/xmltok.c")
target_compile_definitions(qv_expat PUBLIC XML_STATIC)
target_include_directories(qv_expat PRIVATE "${expat_config_dir}")
target_include_directories(qv_expat SYSTEM PUBLIC "${QV_EXPAT_SOURCE_DIR}")
# Third-party code: its own warnings are not ours to fix.
target_compile_options(qv_expat PRIVATE -w)
