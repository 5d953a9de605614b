# The tests every room folder brings (docs/rooms.md), found here so that a new room is a change
# inside its own folders only. For each game/Levels/LevelNNN:
#   tests/*.cpp       C++ tests, compiled into test_game_levels (each gtest case is a CTest);
#   tests/LevelNNN.kh      the solution script        -> CTest "LevelNNN"
#   tests/LevelNNNHelp.kh  the walkthrough script     -> CTest "LevelNNNHelp"
#   tests/LevelNNN<Case>.kh an edge case, from the room's start -> CTest "LevelNNN<Case>"
#   tests/fixtures/   scripts and templates that only the room's C++ tests play;
#   tests/FrameRates.txt   frame rates to play the solution at too ("30 144")
#                          -> CTests "LevelNNNAt30Hz", "LevelNNNAt144Hz".
# room_script plays each script on the real game and checks what its kind must leave behind.

function(keyhole_room_tests)
  if(NOT TARGET test_game_levels)
    return()
  endif()
  set(levels ${CMAKE_SOURCE_DIR}/game/Levels)
  set(bench ${CMAKE_SOURCE_DIR}/tests/game/Levels)
  file(GLOB room_sources CONFIGURE_DEPENDS ${levels}/Level*/tests/*.cpp)
  target_sources(test_game_levels PRIVATE ${room_sources})
  target_include_directories(test_game_levels PRIVATE ${bench})

  add_executable(room_script ${bench}/runner/RoomScriptMain.cpp ${bench}/RoomsWorld.cpp)
  target_include_directories(room_script PRIVATE ${CMAKE_SOURCE_DIR} ${bench})
  keyhole_link_whole(room_script game)
  target_compile_definitions(room_script PRIVATE KEYHOLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KEYHOLE_BINARY_DIR="${CMAKE_BINARY_DIR}" KEYHOLE_SOUNDS_DIR="${KEYHOLE_SOUNDS_DIR}")
  add_dependencies(room_script keyhole_sounds)
  keyhole_warnings(room_script)

  file(GLOB rooms LIST_DIRECTORIES true CONFIGURE_DEPENDS ${levels}/Level*)
  foreach(dir ${rooms})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(room ${dir} NAME)
    if(NOT room MATCHES "^Level([0-9][0-9][0-9])$")
      message(FATAL_ERROR "game/Levels/${room}: a room's folder is named LevelNNN, three digits")
    endif()
    string(REGEX REPLACE "^0+" "" id ${CMAKE_MATCH_1})
    foreach(required ${room} ${room}Help)
      if(NOT EXISTS ${dir}/tests/${required}.kh)
        message(FATAL_ERROR "game/Levels/${room}/tests/${required}.kh is missing: every room has "
                            "a solution and a walkthrough script (python3 tools/new_room.py makes both)")
      endif()
    endforeach()
    file(GLOB scripts CONFIGURE_DEPENDS ${dir}/tests/*.kh)
    foreach(script ${scripts})
      get_filename_component(name ${script} NAME_WE)
      if(name STREQUAL room)
        set(kind solution)
      elseif(name STREQUAL "${room}Help")
        set(kind walkthrough)
      elseif(name MATCHES "^${room}[A-Z][A-Za-z0-9]*$")
        set(kind case)
      else()
        message(FATAL_ERROR "game/Levels/${room}/tests/${name}.kh: a room's scripts are named "
                            "${room}.kh, ${room}Help.kh or ${room}<Case>.kh")
      endif()
      add_test(NAME ${name} COMMAND room_script ${kind} ${id} ${script})
      set_tests_properties(${name} PROPERTIES LABELS unit
          ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
    endforeach()
    # A room whose timing was fixed for other screens plays its solution at those rates too.
    set(rates_file ${dir}/tests/FrameRates.txt)
    if(EXISTS ${rates_file})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rates_file})
      file(READ ${rates_file} rates)
      string(REGEX REPLACE "#[^\n]*" "" rates "${rates}")
      string(REGEX MATCHALL "[^ \t\r\n]+" rates "${rates}")
      foreach(rate ${rates})
        if(NOT rate MATCHES "^[1-9][0-9]*$" OR rate LESS 10 OR rate GREATER 1000)
          message(FATAL_ERROR "game/Levels/${room}/tests/FrameRates.txt: '${rate}' is not a frame "
                              "rate in Hz (10..1000)")
        endif()
        add_test(NAME ${room}At${rate}Hz
            COMMAND room_script --rate ${rate} solution ${id} ${dir}/tests/${room}.kh)
        set_tests_properties(${room}At${rate}Hz PROPERTIES LABELS unit
            ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
      endforeach()
    endif()
  endforeach()
endfunction()
