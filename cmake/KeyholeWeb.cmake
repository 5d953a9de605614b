# The browser build (emcmake cmake, see tools/web.sh): the same engine and game, the web
# counterparts of the desktop's platform files, and the page under app/web.
set(KEYHOLE_BUILD_TESTS OFF)
set(KEYHOLE_BUILD_BENCH OFF)
include(KeyholeWebDependencies)
# Exceptions are part of the engine's error handling (JSON parsing, file access). WebAssembly's
# own exception handling costs nothing until something throws; emscripten's JavaScript one
# (-fexceptions) routes every call that may throw through a JavaScript trampoline, which made
# building the game at start-up several times slower than its code.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Its clang 14 warns that the experimental coroutine header it ships will go (engine/routine/
# Coroutine.h picks the standard one wherever it exists).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app/web)
