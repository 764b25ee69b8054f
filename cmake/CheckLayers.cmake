# Checks the layer rules of the source tree (run with cmake -P):
#   - a file includes headers of its own layer or of the layers below it only:
#       platform <- fw <- app <- model <- accounts <- ftp <- ops <- ui
#     (setup uses platform and fw only);
#   - wxWidgets is included only inside fw/wx/ and by main() files (main/ folders).
# Every violation is printed with its file and line; any violation fails.
#
#   cmake -DSOURCE_DIR=<root> -P cmake/CheckLayers.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<source root>")
endif()

set(layers platform fw app model accounts ftp ops transactions ui)
set(setup_allowed platform fw setup)

# The rank of a layer (its index in `layers`); -1 for folders that are no layer.
function(layer_rank layer out)
  list(FIND layers "${layer}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(violations "")
foreach(folder IN LISTS layers ITEMS setup)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
    set(is_main FALSE)
    if(source MATCHES "/main/")
      set(is_main TRUE)
    endif()
    set(in_fw_wx FALSE)
    if(source MATCHES "^fw/wx/")
      set(in_fw_wx TRUE)
    endif()
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*[<\"]wx/")
        if(NOT in_fw_wx AND NOT is_main)
          list(APPEND violations "${source}: wxWidgets outside fw/wx/ and main(): ${line}")
        endif()
        continue()
      endif()
      if(NOT line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      if(folder STREQUAL "setup")
        list(FIND setup_allowed "${included}" allowed)
        list(FIND layers "${included}" is_layer)
        if(allowed EQUAL -1 AND NOT is_layer EQUAL -1)
          list(APPEND violations "${source}: setup includes the explorer's ${included}/: ${line}")
        endif()
        continue()
      endif()
      layer_rank(${folder} own)
      layer_rank(${included} theirs)
      if(theirs GREATER own)
        list(APPEND violations "${source}: ${folder}/ includes the layer above it ${included}/: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  foreach(violation IN LISTS violations)
    message("${violation}")
  endforeach()
  message(FATAL_ERROR "CheckLayers: ${count} include(s) break the layer rules")
endif()
message(STATUS "CheckLayers: every include keeps to the layer rules")
