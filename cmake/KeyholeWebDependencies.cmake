# The browser build's libraries: built from Debian's source packages by tools/web-libs.sh into
# KEYHOLE_WEB_PREFIX. They take the target names the desktop build gets from its packages, so
# the engine's modules name their dependencies once for both; what the browser itself provides
# (threads are not used, web requests go through fetch, pictures and fonts are drawn by the
# browser or bundled) is an empty target.
set(KEYHOLE_WEB_PREFIX "" CACHE PATH "Where tools/web-libs.sh installed the web libraries")
if(NOT EXISTS "${KEYHOLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KEYHOLE_WEB_PREFIX='${KEYHOLE_WEB_PREFIX}' holds no web libraries; "
                      "run tools/web-libs.sh (tools/web.sh does)")
endif()

function(keyhole_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${KEYHOLE_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES "${KEYHOLE_WEB_PREFIX}/include"
      INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

keyhole_web_library(nlohmann_json::nlohmann_json)
keyhole_web_library(Threads::Threads)
keyhole_web_library(SQLite::SQLite3 sqlite3)
keyhole_web_library(box2d::box2d box2d)
keyhole_web_library(PkgConfig::SDL2 SDL2)
keyhole_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
keyhole_web_library(PkgConfig::OPENAL)
set_property(TARGET PkgConfig::OPENAL APPEND PROPERTY INTERFACE_LINK_LIBRARIES openal)
foreach(none CURL::libcurl PkgConfig::SDL2_IMAGE PkgConfig::RSVG PkgConfig::CAIRO
        PkgConfig::FONTCONFIG PkgConfig::SNDFILE)
  keyhole_web_library(${none})
endforeach()
