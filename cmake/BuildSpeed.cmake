# Build speed, for every build directory: lld links where it is installed, and each target
# compiles the standard library headers its sources use most (and the test programs GoogleTest)
# once, as a precompiled header, instead of once per source file: they are most of what every
# translation unit parses.
#
#   include(cmake/BuildSpeed.cmake)      before the targets (the linker)
#   fenwix_test_program(<target>)        for each test program (see below)
#   fenwix_precompile_common_headers()   after every add_subdirectory (the headers)
#
# FENWIX_FAST_LINKER=OFF keeps the compiler's default linker; FENWIX_PCH=OFF compiles every source
# on its own includes alone, which shows a missing #include the precompiled header would hide;
# FENWIX_UNITY=OFF compiles each source on its own (a quicker rebuild after editing one).

option(FENWIX_FAST_LINKER "Link with lld when the compiler can use it" ON)
option(FENWIX_PCH "Precompile the common standard headers (and GoogleTest in tests) per target" ON)
option(FENWIX_UNITY "Compile the sources of each target eight to a translation unit" ON)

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

# Every target compiles its sources eight at a time (CMake's unity build), sharing the headers
# and the templates they instantiate: a name in a source's anonymous namespace must not be taken
# by another source of the same target. GCC's -Wsubobject-linkage speaks of a type from an
# anonymous namespace used in a header; an included source is not one.
if(FENWIX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# A test program's own sources are most of the build: GoogleTest's assertions expand to much code.
# They compile with -Og, which keeps them quick to run; the code they test keeps the build's
# optimisation. Programs are linked at fixed addresses: a position-independent sanitized program
# spends a quarter of its start relocating itself, and the suite starts hundreds of them.
# (ThreadSanitizer wants a position-independent program.)
# A source that includes X11's headers compiles on its own: their macros (None, Bool, Status) and
# types (Display, Font) would meet the framework's names in the sources beside it.
function(fenwix_test_program TARGET)
  if(FENWIX_UNITY)
    get_target_property(SOURCES ${TARGET} SOURCES)
    foreach(SOURCE ${SOURCES})
      file(STRINGS ${SOURCE} X11_INCLUDES REGEX "#include <(X11/|SDL_syswm)")
      if(X11_INCLUDES)
        set_source_files_properties(${SOURCE} TARGET_DIRECTORY ${TARGET} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  target_compile_options(${TARGET} PRIVATE -Og)
  if(NOT FENWIX_TSAN)
    target_link_options(${TARGET} PRIVATE -no-pie)
  endif()
endfunction()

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
# own) do not, nor do unity builds: a target's few units parse the headers in less time than the
# precompiled header takes to make.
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
    get_target_property(UNITY ${TARGET} UNITY_BUILD)
    if(UNITY)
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
