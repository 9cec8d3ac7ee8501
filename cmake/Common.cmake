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
# nothing generated is committed. With OGG_QUALITY <music> <effects> every WAV is also encoded as Ogg
# Vorbis at that quality (-1 to 10; the music loops are the bgm_* files): the browser build ships those.
# Makes the target plateful_sounds.
function(plateful_add_sound_step)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "OGG_QUALITY")
  find_program(PLATEFUL_PYTHON3 python3 REQUIRED)
  set(generate ${PLATEFUL_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/sound/gen_sounds.py ${PLATEFUL_SOUND_DIR})
  set(stamp ${PLATEFUL_SOUND_DIR}/.generated)
  if(arg_OGG_QUALITY)
    find_program(PLATEFUL_SOX sox REQUIRED)
    list(GET arg_OGG_QUALITY 0 music)
    list(GET arg_OGG_QUALITY 1 effects)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${generate}
      COMMAND sh -c "for wav in \"$1\"/*.wav; do case \"$wav\" in */bgm_*) quality=$2;; *) quality=$3;; esac; \
                     \"$4\" \"$wav\" -C \"$quality\" \"\${wav%.wav}.ogg\" || exit 1; done"
              encode ${PLATEFUL_SOUND_DIR} ${music} ${effects} ${PLATEFUL_SOX}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/sound/gen_sounds.py
      COMMENT "Generating the game's sounds (as Ogg Vorbis)"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${generate}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/sound/gen_sounds.py
      COMMENT "Generating the game's sounds"
      VERBATIM)
  endif()
  add_custom_target(plateful_sounds ALL DEPENDS ${stamp})
endfunction()
