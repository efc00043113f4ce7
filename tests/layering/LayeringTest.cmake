# Shows that the build keeps the layering: a file compiled with the include path of
# one library finds the headers of what that library may use and no others, and the
# check of the includes refuses an include that climbs out of its folder and a
# header that reaches a folder its own may not use.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<project> -P LayeringTest.cmake
cmake_minimum_required(VERSION 3.22)

set(work ${BUILD_DIR}/layering-test)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(failures)

# The compile command of a source of src/, as the build runs it. The file holds one
# field a line; the command is read as JSON from its own line, which parses
# quicker than the whole file at every look.
function(command_of source out)
  file(STRINGS ${BUILD_DIR}/compile_commands.json lines REGEX "^ *\"(command|file)\": ")
  set(command)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ",$" "" line "${line}")
    if(line MATCHES "^ *\"command\": ")
      string(JSON command GET "{${line}}" command)
    elseif(line MATCHES "^ *\"file\": ")
      string(JSON file GET "{${line}}" file)
      if(file STREQUAL "${SOURCE_DIR}/src/${source}")
        set(${out} "${command}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "No compile command for src/${source}")
endfunction()

# Compiles a file that includes `header` with the flags of `source` (a file of the
# library whose view is tried) and checks that it compiles or that the header is
# not found.
function(try_include source header expected)
  command_of(${source} command)
  separate_arguments(arguments UNIX_COMMAND "${command}")
  set(flags)
  set(skip FALSE)
  foreach(argument ${arguments})
    if(skip)
      set(skip FALSE)
    elseif(argument MATCHES "^-(o|c|MF|MT|MQ)$")
      set(skip TRUE)
    elseif(NOT argument MATCHES "^-(MD|MMD)$")
      list(APPEND flags ${argument})
    endif()
  endforeach()
  string(MAKE_C_IDENTIFIER "${source}-${header}" name)
  set(probe ${work}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${flags} -fsyntax-only ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "found")
    if(NOT result EQUAL 0)
      set(failures ${failures} "src/${source}: \"${header}\" should compile:\n${output}" PARENT_SCOPE)
    endif()
  elseif(result EQUAL 0 OR NOT output MATCHES "${header}: No such file or directory")
    set(failures ${failures} "src/${source}: \"${header}\" should not be found:\n${output}" PARENT_SCOPE)
  endif()
  message(STATUS "src/${source} includes ${header}: ${expected}")
endfunction()

# The library of each file, what it may see and what it may not.
try_include(corewindows/FormStop.cpp corewindows/FormStop.h found)
try_include(corewindows/FormStop.cpp ports/Ports.h found)
try_include(corewindows/FormStop.cpp engine/ShowingState.h found)
try_include(corewindows/FormStop.cpp mainwindow/FormMain.h missing)
try_include(corewindows/FormStop.cpp listeditor/FormEditText.h missing)
try_include(core/ListModel.cpp platform/Drives.h found)
try_include(core/ListModel.cpp engine/ShowingState.h missing)
try_include(core/ListModel.cpp corewindows/FormStop.h missing)
try_include(core/ListModel.cpp ports/Ports.h missing)
try_include(engine/ShowingState.cpp ports/Ports.h missing)
try_include(htmlexport/PageWriter.cpp corewindows/FormStop.h found)
try_include(htmlexport/PageWriter.cpp apps/FormEdit.h missing)
try_include(webpage/WebPageView.cpp engine/WebPageModule.h found)
try_include(webpage/WebPageView.cpp engine/ShowingState.h missing)
try_include(webpage/WebPageView.cpp platform/Drives.h missing)
try_include(media/MediaBackend.cpp engine/MediaModule.h found)
try_include(media/MediaBackend.cpp engine/MediaPlayers.h missing)

# The check of the includes over a small tree of its own, with the program's rules.
function(check_tree fixture expected_message)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/tests/data/${fixture}
    -DRULES=${BUILD_DIR}/layering-rules.cmake -DSTAMP=${work}/${fixture}.checked
    -P ${SOURCE_DIR}/cmake/CheckLayering.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected_message STREQUAL "")
    if(NOT result EQUAL 0)
      set(failures ${failures} "${fixture} should pass the check:\n${output}" PARENT_SCOPE)
    endif()
  elseif(result EQUAL 0 OR NOT output MATCHES "${expected_message}")
    set(failures ${failures} "${fixture} should fail the check with \"${expected_message}\":\n${output}" PARENT_SCOPE)
  endif()
  message(STATUS "check of ${fixture}: ${result}")
endfunction()

check_tree(layering-allowed-includes "")
check_tree(layering-climbing-include "corewindows/FormClimb.cpp: \"../mainwindow/FormMain.h\" climbs out of its folder")
check_tree(layering-header-reaching-up "listeditor/FormReach.h: listeditor may not include \"fileselect/FormSelectFile.h\"")
check_tree(layering-web-module-reaching-in "webpage/WebPageView.cpp: the web page module may include engine/WebPageModule.h only")
check_tree(layering-media-module-reaching-in "media/MediaBackend.cpp: the media module may include engine/MediaModule.h only")

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
