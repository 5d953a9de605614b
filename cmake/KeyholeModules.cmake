# One static library per engine/game folder, so a module builds and tests on its own.
set(KEYHOLE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)

function(keyhole_warnings target)
  target_compile_options(${target} PRIVATE ${KEYHOLE_WARNINGS})
  if(KEYHOLE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Most of the build's time goes to instantiating the same templates (the standard library,
# nlohmann/json, std::function, gtest) again in every file. A module or a test program compiles
# its sources in batches, one translation unit each, which takes about a third of the time
# (KEYHOLE_UNITY=OFF builds them one by one). File-local names therefore share a batch with their
# neighbours' (see docs/rooms.md).
option(KEYHOLE_UNITY "Compile each module's sources in batches" ON)
set(KEYHOLE_UNITY_BATCH 16 CACHE STRING "Sources per batch of a module")

# Compiles a target's sources in batches when KEYHOLE_UNITY is on.
function(keyhole_batch target)
  if(KEYHOLE_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
        UNITY_BUILD_BATCH_SIZE ${KEYHOLE_UNITY_BATCH})
    # In a batch every source is included by another file, which GCC's warning takes for a
    # header; it means nothing there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# keyhole_module(NAME engine_core DIRS core routine DEPS ... [EXCLUDE a/File.cpp] [SOURCES b/File.cpp])
# Sources are every .cpp directly inside DIRS, less EXCLUDE, plus SOURCES (paths relative to the
# current source folder: a platform swaps a file for its own). A module is an object library:
# components register themselves from static initialisers, and object files are always linked
# whole.
function(keyhole_module)
  cmake_parse_arguments(M "" "NAME" "DIRS;DEPS;EXCLUDE;SOURCES" ${ARGN})
  set(srcs)
  foreach(d ${M_DIRS})
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  foreach(f ${M_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  foreach(f ${M_SOURCES})
    list(APPEND srcs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set(module_deps)
  foreach(dep ${M_DEPS})
    if(TARGET ${dep})
      get_target_property(is_module ${dep} KEYHOLE_MODULE)
      if(is_module)
        list(APPEND module_deps ${dep})
      endif()
    endif()
  endforeach()
  if(NOT srcs)  # a module whose sources have not arrived yet
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  else()
    add_library(${M_NAME} OBJECT ${srcs})
    target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
    keyhole_warnings(${M_NAME})
    keyhole_batch(${M_NAME})
  endif()
  set_target_properties(${M_NAME} PROPERTIES KEYHOLE_MODULE ON KEYHOLE_MODULE_DEPS "${module_deps}")
endfunction()

# Links the modules and every module they depend on, each exactly once.
function(keyhole_link_whole target)
  set(todo ${ARGN})
  set(done)
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST done)
      continue()
    endif()
    list(APPEND done ${lib})
    get_target_property(deps ${lib} KEYHOLE_MODULE_DEPS)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  target_link_libraries(${target} PRIVATE ${done})
endfunction()

# keyhole_test(NAME test_core DIR engine/core LIBS engine_core [GPU])
# GPU marks programs that draw through the graphics driver: the sanitizer run checks their memory
# but not their leaks, since the driver unloads itself before the leak check can name it.
function(keyhole_test)
  cmake_parse_arguments(T "GPU" "NAME;DIR" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests
      ${CMAKE_BINARY_DIR}/generated)
  keyhole_link_whole(${T_NAME} ${T_LIBS})
  target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
      KEYHOLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KEYHOLE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  keyhole_warnings(${T_NAME})
  keyhole_batch(${T_NAME})
  set(labels unit)
  if(T_GPU)
    set(labels gpu)
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy"
                 LABELS ${labels})
endfunction()
