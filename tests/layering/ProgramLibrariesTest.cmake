# Shows that the program starts without the libraries its modules keep to
# themselves: neither the web engine nor the media framework is among the
# libraries the program needs, so that a start that shows no page and plays
# nothing maps and relocates none of them.
#   cmake -DPROGRAM=<program> -DREADELF=<readelf> -P ProgramLibrariesTest.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND ${READELF} --dynamic ${PROGRAM}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf cannot read ${PROGRAM}: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${output}")
if(NOT needed MATCHES "libQt6Widgets")
  message(FATAL_ERROR "no needed libraries read from ${PROGRAM}:\n${output}")
endif()
set(faults)
foreach(library libQt6Multimedia libQt6MultimediaWidgets libQt6WebEngineCore libQt6WebEngineWidgets)
  if(needed MATCHES "\\[${library}\\.so")
    list(APPEND faults ${library})
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "the program needs ${faults} at its start; only its modules may")
endif()
message(STATUS "needed: ${needed}")
