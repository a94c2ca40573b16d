# Folders as layered static libraries, for the framework and for the game alike.
#
# layer_library(<prefix> <folder> [LINKS <lower folders>...] [EXTERNAL <libraries>...]
#               [EXCLUDE <files>...])
#
# Makes the static library <prefix>_<folder> from <folder>/*.cpp beside the calling CMakeLists.txt,
# less the EXCLUDE files (a program's entry). A layer links only the layers of its prefix declared
# before it, so the folders cannot form a cycle. Each folder's headers are reachable only through
# an include directory of its own (a link to the folder under build/layer-include/<folder>/, so no
# two layers share a folder name), which a target gets by linking that folder's library: an
# include from a lower folder into a higher one does not compile. tests/layers checks this.
function(layer_library PREFIX FOLDER)
  cmake_parse_arguments(LAYER "" "" "LINKS;EXTERNAL;EXCLUDE" ${ARGN})
  get_property(DECLARED GLOBAL PROPERTY ${PREFIX}_LAYERS)
  get_property(EVERY_LAYER GLOBAL PROPERTY LAYER_FOLDERS)
  if(FOLDER IN_LIST EVERY_LAYER)
    message(FATAL_ERROR "Layer ${PREFIX} ${FOLDER}: another layer already has a folder of that name")
  endif()
  set(LINKED "")
  foreach(LOWER ${LAYER_LINKS})
    if(NOT LOWER IN_LIST DECLARED)
      message(FATAL_ERROR "Layer ${PREFIX} ${FOLDER} links ${LOWER}, which is not declared below it")
    endif()
    list(APPEND LINKED ${PREFIX}_${LOWER})
  endforeach()
  file(GLOB SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER}/*.cpp)
  foreach(EXCLUDED ${LAYER_EXCLUDE})
    list(REMOVE_ITEM SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER}/${EXCLUDED})
  endforeach()
  add_library(${PREFIX}_${FOLDER} STATIC ${SOURCES})
  set(INCLUDE_DIR ${CMAKE_BINARY_DIR}/layer-include/${FOLDER})
  file(MAKE_DIRECTORY ${INCLUDE_DIR})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER} ${INCLUDE_DIR}/${FOLDER} SYMBOLIC)
  target_include_directories(${PREFIX}_${FOLDER} PUBLIC ${INCLUDE_DIR})
  target_link_libraries(${PREFIX}_${FOLDER} PUBLIC ${LINKED} ${LAYER_EXTERNAL})
  set_property(GLOBAL APPEND PROPERTY ${PREFIX}_LAYERS ${FOLDER})
  set_property(GLOBAL APPEND PROPERTY LAYER_FOLDERS ${FOLDER})
endfunction()
