# What the desktop build and the browser build (cmake/Web.cmake) share: the compiler flags of every
# target of ours, where generated assets go, and the step that writes the game's sounds.

# Everything the build generates for the game (the sounds) lands here: the game's second asset root
# (Resources::GeneratedRoot). The browser build packs this folder as /generated.
if(EMSCRIPTEN)
  set(PLATEFUL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
else()
  set(PLATEFUL_GENERATED_DIR ${CMAKE_BINARY_DIR}/assets)
endif()
set(PLATEFUL_SOUND_DIR ${PLATEFUL_GENERATED_DIR}/Sound)

# Flags shared by every target of ours.
add_library(plateful_flags INTERFACE)
target_compile_options(plateful_flags INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if(PLATEFUL_WERROR)
  target_compile_options(plateful_flags INTERFACE -Werror)
endif()
# GCC 12 reports bogus -Wrestrict overlaps inside libstdc++'s std::string at -O3 (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(plateful_flags INTERFACE -Wno-restrict)
endif()
if(PLATEFUL_SANITIZE)
  target_compile_options(plateful_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(plateful_flags INTERFACE -fsanitize=address,undefined)
endif()

# The sounds are written by our own generator (tools/sound/gen_sounds.py) into PLATEFUL_SOUND_DIR;
# nothing generated is committed. With ENCODE_MUSIC the two music loops are also encoded as Ogg Vorbis
# (the browser build ships those instead of their WAV). Makes the target plateful_sounds.
function(plateful_add_sound_step)
  cmake_parse_arguments(PARSE_ARGV 0 arg "ENCODE_MUSIC" "" "")
  find_program(PLATEFUL_PYTHON3 python3 REQUIRED)
  set(encode)
  set(comment "Generating the game's sounds")
  if(arg_ENCODE_MUSIC)
    find_program(PLATEFUL_SOX sox REQUIRED)
    set(PLATEFUL_MUSIC_QUALITY 3 CACHE STRING "Vorbis quality (0-10) of the web build's music loops")
    foreach(loop IN ITEMS bgm_main bgm_level)
      list(APPEND encode COMMAND ${PLATEFUL_SOX} ${PLATEFUL_SOUND_DIR}/${loop}.wav -C ${PLATEFUL_MUSIC_QUALITY}
           ${PLATEFUL_SOUND_DIR}/${loop}.ogg)
    endforeach()
    string(APPEND comment " (music loops as Ogg Vorbis)")
  endif()
  add_custom_command(
    OUTPUT ${PLATEFUL_SOUND_DIR}/.generated
    COMMAND ${PLATEFUL_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/sound/gen_sounds.py ${PLATEFUL_SOUND_DIR}
    ${encode}
    COMMAND ${CMAKE_COMMAND} -E touch ${PLATEFUL_SOUND_DIR}/.generated
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/sound/gen_sounds.py
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(plateful_sounds ALL DEPENDS ${PLATEFUL_SOUND_DIR}/.generated)
endfunction()
