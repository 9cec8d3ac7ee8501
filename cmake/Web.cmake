# The browser build: WebAssembly + WebGL 2 through Debian's emscripten, configured by the web preset
# (tools/web.sh). Header-only libraries come from the host's /usr/include (searched after emscripten's
# own headers); SQLite is compiled from its amalgamation, which tools/web.sh makes from Debian's source
# package. The program lands in build/web/program/ (plateful.js, plateful.wasm, plateful.data);
# tools/web/finish_site.py makes the site of it in build/web/site/ (content-hashed names, the page, the
# web app manifest and icons, the service worker, and .gz and .br copies).

set(PLATEFUL_SQLITE_DIR "" CACHE PATH "Folder with sqlite3.c and sqlite3.h (the SQLite amalgamation)")
set(PLATEFUL_WEB_STAGE "" CACHE PATH "Folder with the site's generated data (fonts/, made by tools/web.sh)")
if(NOT EXISTS "${PLATEFUL_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "PLATEFUL_SQLITE_DIR must hold sqlite3.c (tools/web.sh makes it)")
endif()
if(NOT EXISTS "${PLATEFUL_WEB_STAGE}/fonts")
  message(FATAL_ERROR "PLATEFUL_WEB_STAGE must hold fonts/ (tools/web.sh makes it)")
endif()

# Flags of cmake/Common.cmake, plus what emscripten needs: exceptions on, fmt and spdlog header-only.
target_compile_options(plateful_flags INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_compile_definitions(plateful_flags INTERFACE FMT_HEADER_ONLY SPDLOG_HEADER_ONLY)
# After emscripten's own headers, so its libc and GL headers win over the host's.
target_compile_options(plateful_flags INTERFACE -idirafter /usr/include)
target_link_options(plateful_flags INTERFACE -fexceptions)
# The download is what a phone waits for and the game's own work is under a millisecond a frame: the
# code is optimised for size (compiled and then shrunk by binaryen's wasm-opt at link time).
set(PLATEFUL_WEB_OPTIMIZE -Oz CACHE STRING "Optimisation flag of the browser build (compile and link)")
target_compile_options(plateful_flags INTERFACE ${PLATEFUL_WEB_OPTIMIZE})
target_link_options(plateful_flags INTERFACE ${PLATEFUL_WEB_OPTIMIZE})

# SQLite: one thread, no extensions to load, no shared memory for WAL (the browser keeps a rollback
# journal).
add_library(plateful_sqlite STATIC "${PLATEFUL_SQLITE_DIR}/sqlite3.c")
target_include_directories(plateful_sqlite SYSTEM PUBLIC "${PLATEFUL_SQLITE_DIR}")
target_compile_definitions(plateful_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                   SQLITE_OMIT_DEPRECATED SQLITE_DEFAULT_MEMSTATUS=0
                                                   SQLITE_DQS=0 SQLITE_OMIT_SHARED_CACHE)
target_compile_options(plateful_sqlite PRIVATE -w ${PLATEFUL_WEB_OPTIMIZE})

# The program finds its assets where the site's package mounts them.
set(PLATEFUL_RUNTIME_ASSETS /assets)
set(PLATEFUL_RUNTIME_GENERATED /generated)
# The sounds as the desktop build makes them, shipped as Ogg Vorbis (the clip lookup takes .ogg where no
# .wav is packed): the two music loops at the lowest quality whose spectrogram keeps every partial whole
# (at -1 the held notes break up), the effects at a quality that keeps their attacks sharp (below 4 the
# first notes smear ahead of time). A WAV effect compressed by the web server is still three times its
# Ogg size; each is decoded once, on its first play.
set(PLATEFUL_MUSIC_QUALITY 0 CACHE STRING "Vorbis quality (-1 to 10) of the web build's music loops")
set(PLATEFUL_EFFECT_QUALITY 4 CACHE STRING "Vorbis quality (-1 to 10) of the web build's sound effects")
plateful_add_sound_step(OGG_QUALITY ${PLATEFUL_MUSIC_QUALITY} ${PLATEFUL_EFFECT_QUALITY})
add_subdirectory(src)

add_executable(plateful src/app/web/WebMain.cpp src/app/web/PageProbe.cpp src/app/web/PageState.cpp)
target_link_libraries(plateful PRIVATE plateful_game)
set_target_properties(plateful PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${PLATEFUL_SOUND_DIR}/.generated)
target_link_options(plateful PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString] -sEXPORTED_FUNCTIONS=[_main,_plateful_web_page_hidden,_plateful_web_back,_plateful_web_start_audio,_plateful_web_probe,_plateful_web_frame_ms,_plateful_web_suggest,_plateful_web_page_state,_plateful_web_text]
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${PLATEFUL_WEB_STAGE}/fonts@/fonts"
  "--preload-file=${PLATEFUL_GENERATED_DIR}@/generated"
  "--exclude-file=*.py" "--exclude-file=*.wav" "--exclude-file=*.generated"
  "--pre-js=${CMAKE_SOURCE_DIR}/src/app/web/pre.js")
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/pre.js
                                                          ${CMAKE_SOURCE_DIR}/src/app/web/sw.js
                                                          ${CMAKE_SOURCE_DIR}/tools/web/finish_site.py
                                                          ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py
                                                          ${CMAKE_SOURCE_DIR}/src/app/web/index.html)

# Relink when an asset or the staged data changes: they are packed into plateful.data at link time.
file(GLOB_RECURSE PLATEFUL_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*
     ${PLATEFUL_WEB_STAGE}/fonts/*)
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${PLATEFUL_WEB_DATA})

# The site: the program under content-hashed names beside the page, the manifest, the icons and the
# service worker that keeps it all for offline play.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET plateful POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/finish_site.py --program ${CMAKE_BINARY_DIR}/program
          --page ${CMAKE_SOURCE_DIR}/src/app/web --site ${CMAKE_BINARY_DIR}/site
          --icons ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py --version ${PROJECT_VERSION}
  VERBATIM)
