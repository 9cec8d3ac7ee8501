# The browser build: WebAssembly + WebGL 2 through Debian's emscripten, configured by the web preset
# (tools/web.sh). Header-only libraries come from the host's /usr/include (searched after emscripten's
# own headers); SQLite is compiled from its amalgamation, which tools/web.sh makes from Debian's source
# package. The site lands in build/web/site/: index.html, plateful.js, plateful.wasm, plateful.data.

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

# SQLite: one thread, no extensions to load, no shared memory for WAL (the browser keeps a rollback
# journal).
add_library(plateful_sqlite STATIC "${PLATEFUL_SQLITE_DIR}/sqlite3.c")
target_include_directories(plateful_sqlite SYSTEM PUBLIC "${PLATEFUL_SQLITE_DIR}")
target_compile_definitions(plateful_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                   SQLITE_OMIT_DEPRECATED SQLITE_DEFAULT_MEMSTATUS=0
                                                   SQLITE_DQS=0 SQLITE_OMIT_SHARED_CACHE)
target_compile_options(plateful_sqlite PRIVATE -w)

# The program finds its assets where the site's package mounts them.
set(PLATEFUL_RUNTIME_ASSETS /assets)
set(PLATEFUL_RUNTIME_GENERATED /generated)
# The sounds as the desktop build makes them. The two music loops ship as Ogg Vorbis (about a fifteenth
# of their WAV size; the clip lookup takes .ogg where no .wav is packed); the short effects stay WAV,
# which compresses well and needs no decoding.
plateful_add_sound_step(ENCODE_MUSIC)
add_subdirectory(src)

add_executable(plateful src/app/web/WebMain.cpp src/app/web/PageProbe.cpp)
target_link_libraries(plateful PRIVATE plateful_game)
set_target_properties(plateful PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${PLATEFUL_SOUND_DIR}/.generated)
target_link_options(plateful PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString] -sEXPORTED_FUNCTIONS=[_main,_plateful_web_page_hidden,_plateful_web_start_audio,_plateful_web_probe,_plateful_web_frame_ms,_plateful_web_suggest]
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
  "--preload-file=${PLATEFUL_WEB_STAGE}/fonts@/fonts"
  "--preload-file=${PLATEFUL_GENERATED_DIR}@/generated"
  "--exclude-file=*.py" "--exclude-file=*/bgm_*.wav" "--exclude-file=*.generated"
  "--pre-js=${CMAKE_SOURCE_DIR}/src/app/web/pre.js")
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/pre.js
                                                          ${CMAKE_SOURCE_DIR}/src/app/web/index.html)

# Relink when an asset or the staged data changes: they are packed into plateful.data at link time.
file(GLOB_RECURSE PLATEFUL_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*
     ${PLATEFUL_WEB_STAGE}/fonts/*)
set_property(TARGET plateful APPEND PROPERTY LINK_DEPENDS ${PLATEFUL_WEB_DATA})

add_custom_command(TARGET plateful POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/src/app/web/index.html
          ${CMAKE_BINARY_DIR}/site/index.html
  VERBATIM)
