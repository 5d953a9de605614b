# Record a scripted play of rooms 001-007 and replay the recording (cmake -P, from CTest):
#   1. keyhole plays rooms001-007.kh on a fresh store while --record writes the play down;
#   2. the recording names what the player touched by path and holds the tilts, the shake and
#      the two fingers of room 007, and ends by checking the store it reached;
#   3. the recording replayed on another fresh store passes (so it reaches that store), and
#      recorded again it is the same script, store checks and all.
# Needs KEYHOLE (the program), SCRIPT (rooms001-007.kh) and WORK (a scratch folder).
foreach(var KEYHOLE SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RecordReplay.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(recording ${WORK}/recorded.kh)
set(again ${WORK}/recorded-again.kh)

function(play what)
  execute_process(COMMAND ${KEYHOLE} --headless ${ARGN}
      WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (status ${status}):\n${out}\n${err}")
  endif()
  message(STATUS "${what}: ${out}")
endfunction()

play("the scripted play" --data-dir ${WORK}/played --script ${SCRIPT} --record ${recording})

file(READ ${recording} text)
foreach(expected
    "tap /Interface/PrivacyDialog/Panel/AgreeButton\n"
    "tap /SceneHolder/Level001/BellButton\n"
    "hold /SceneHolder/Level002/Door 0.3\n"
    "tap /SceneHolder/Level002/Key\n"
    "key press Space\n"
    "shake 120 frames\n"
    "tilt left\n"
    "tilt right\n"
    "tap /KeyboardWrapper/Keyboard/Key7\n"
    "tap /Ads/Overlay/Close\n"
    "press /SceneHolder/Level007/ButtonLeft\npress /SceneHolder/Level007/ButtonRight\n"
    "expect key LEVEL007_STATE == 2\n"
    "expect key LEVEL008_STATE == 1\n"
    "expect no level\n")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording has no '${expected}':\n${text}")
  endif()
endforeach()

play("the replay" --data-dir ${WORK}/replayed --script ${recording} --record ${again})
file(READ ${again} second)
if(NOT text STREQUAL second)
  message(FATAL_ERROR "the replay, recorded, is another script:\n--- first\n${text}\n--- second\n${second}")
endif()
