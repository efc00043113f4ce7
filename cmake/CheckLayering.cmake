# Checks the includes of every file of src/ against the layering, headers included
# (a header that only files above it include would otherwise never be compiled
# with its own folder's view). Run by the build before anything is compiled:
#   cmake -DSOURCE_DIR=<src> -DRULES=<layering-rules.cmake> -DSTAMP=<file> -P CheckLayering.cmake
# RULES sets VT_WINDOW_FOLDERS and VT_USES_<folder>.
#
# Refused everywhere: an include that climbs out of its folder ("../"), since it
# would reach any folder past the include paths. Then, by folder, what a file may
# include of the program ("folder/File.h"):
#   platform      platform
#   core          platform, core
#   engine        platform, core, engine
#   ports         platform, core, engine, ports
#   a window      platform, core, engine, ports, its own folder and VT_USES_<folder>
#   webpage       engine/WebPageModule.h only (the web page module)
#   media         engine/MediaModule.h only (the media module)
#   main.cpp      anything
cmake_minimum_required(VERSION 3.22)
include(${RULES})

# The modules: the one header each shares with the engine.
set(module_header_webpage engine/WebPageModule.h)
set(module_name_webpage "web page module")
set(module_header_media engine/MediaModule.h)
set(module_name_media "media module")

set(base platform core engine ports)
set(allowed_platform platform)
set(allowed_core platform core)
set(allowed_engine platform core engine)
set(allowed_ports ${base})
foreach(folder ${VT_WINDOW_FOLDERS})
  set(allowed_${folder} ${base} ${folder} ${VT_USES_${folder}})
endforeach()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults)
foreach(file ${files})
  string(REGEX REPLACE "/.*" "" folder ${file})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    if(included MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND faults "${file}: \"${included}\" climbs out of its folder; include it as \"folder/File.h\"")
      continue()
    endif()
    if(NOT included MATCHES "/" OR file STREQUAL "main.cpp")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" reached ${included})
    if(DEFINED module_header_${folder})
      if(NOT included STREQUAL module_header_${folder})
        list(APPEND faults
          "${file}: the ${module_name_${folder}} may include ${module_header_${folder}} only, not \"${included}\"")
      endif()
      continue()
    endif()
    if(NOT DEFINED allowed_${folder})
      continue()
    endif()
    if(reached IN_LIST allowed_${folder})
      continue()
    endif()
    list(APPEND faults "${file}: ${folder} may not include \"${included}\"; reach that window through an interface in ports/")
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that break the layering:\n  ${text}")
endif()
file(TOUCH ${STAMP})
