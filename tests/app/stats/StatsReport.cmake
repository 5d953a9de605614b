# `keyhole --stats --script` writes its report (cmake -P, from CTest): a scripted play from the
# menu into room 001 and on into room 002 prints frame times, the first frame's time, and for
# each of the two loads every figure the report promises, each a number. Functional only: the
# figures are checked to be there, never against a time.
# Needs KEYHOLE (the program), SCRIPT (two_rooms.kh) and WORK (a scratch folder).
foreach(var KEYHOLE SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "StatsReport.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${KEYHOLE} --headless --stats --data-dir ${WORK}/data --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the scripted play failed (status ${status}):\n${out}\n${err}")
endif()
message(STATUS "report:\n${out}")

set(n "[0-9.]+")
foreach(line
    "update  p50 +${n} +p90 +${n} +p99 +${n} +max +${n} ms"
    "render  p50 +${n}"
    "frame   p50 +${n}"
    "first frame on screen ${n} ms after start"
    "after the first frame: [0-9]+ pictures \\([0-9]+ from the disk cache, ${n} MB\\)")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "the report has no line matching '${line}'")
  endif()
endforeach()

# One line per load, in the order they happened, each with every figure.
set(load "parse +${n} +instantiate +${n} +pictures +[0-9]+ \\(disk +[0-9]+, +${n} MB\\) +rasterise +${n} +upload +${n} +ready after +${n} +first frame +${n} +worst switch frame +${n} +textures +${n} MB +from [A-Za-z]")
foreach(room "Levels/Level001 +${load}" "Levels/Level002 +${load}")
  if(NOT out MATCHES "${room}")
    message(FATAL_ERROR "the report has no load line matching '${room}'")
  endif()
endforeach()
string(FIND "${out}" "Levels/Level001 " first)
string(FIND "${out}" "Levels/Level002 " second)
if(first GREATER second)
  message(FATAL_ERROR "the loads are not reported in the order they happened")
endif()
if(NOT out MATCHES "Levels/Level001 [^\n]*from the menu\n")
  message(FATAL_ERROR "room 001's load is not reported as a switch from the menu")
endif()
if(NOT out MATCHES "Levels/Level002 [^\n]*from Levels/Level001\n")
  message(FATAL_ERROR "room 002's load is not reported as a switch from room 001")
endif()
# A room's pictures are on the GPU: its load made some and reports their bytes.
if(NOT out MATCHES "Levels/Level001 [^\n]*pictures +[1-9]")
  message(FATAL_ERROR "room 001's load reports no pictures")
endif()
if(NOT out MATCHES "level switches: 2, worst frame ${n} ms")
  message(FATAL_ERROR "the report has no summary of the level switches")
endif()
