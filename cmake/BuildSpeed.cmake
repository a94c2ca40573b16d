# Build speed, for every build directory: lld links where it is installed, and each target
# compiles the standard library headers its sources use most (and the test programs GoogleTest)
# once, as a precompiled header, instead of once per source file: they are most of what every
# translation unit parses.
#
#   include(cmake/BuildSpeed.cmake)      before the targets (the linker)
#   fenwix_precompile_common_headers()   after every add_subdirectory (the headers)
#
# FENWIX_FAST_LINKER=OFF keeps the compiler's default linker; FENWIX_PCH=OFF compiles every source
# on its own includes alone, which shows a missing #include the precompiled header would hide.

option(FENWIX_FAST_LINKER "Link with lld when the compiler can use it" ON)
option(FENWIX_PCH "Precompile the common standard headers (and GoogleTest in tests) per target" ON)

if(FENWIX_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld FENWIX_HAS_LLD)
  if(FENWIX_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

set(FENWIX_COMMON_HEADERS
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <set>
  <string> <utility> <vector>)

# Every target of the directory and of those below it.
function(fenwix_collect_targets DIRECTORY OUT)
  get_property(FOUND DIRECTORY ${DIRECTORY} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(SUBDIRECTORIES DIRECTORY ${DIRECTORY} PROPERTY SUBDIRECTORIES)
  foreach(SUBDIRECTORY ${SUBDIRECTORIES})
    fenwix_collect_targets(${SUBDIRECTORY} BELOW)
    list(APPEND FOUND ${BELOW})
  endforeach()
  set(${OUT} ${FOUND} PARENT_SCOPE)
endfunction()

# Libraries and programs of three sources or more get the precompiled header (for fewer, making
# it costs what it saves); object libraries (the layer probes, which compile one header on its
# own) do not.
function(fenwix_precompile_common_headers)
  if(NOT FENWIX_PCH)
    return()
  endif()
  fenwix_collect_targets(${CMAKE_SOURCE_DIR} TARGETS)
  foreach(TARGET ${TARGETS})
    get_target_property(TYPE ${TARGET} TYPE)
    if(NOT TYPE STREQUAL "STATIC_LIBRARY" AND NOT TYPE STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(SOURCES ${TARGET} SOURCES)
    list(FILTER SOURCES INCLUDE REGEX "\\.cpp$")
    list(LENGTH SOURCES COUNT)
    if(COUNT LESS 3)
      continue()
    endif()
    set(HEADERS ${FENWIX_COMMON_HEADERS})
    get_target_property(DIRECTORY ${TARGET} SOURCE_DIR)
    if(DIRECTORY MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      list(APPEND HEADERS <gtest/gtest.h>)
    endif()
    foreach(HEADER ${HEADERS})
      target_precompile_headers(${TARGET} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${HEADER}>")
    endforeach()
  endforeach()
endfunction()
