// PlayerInputEnum: the names under which the input states are registered.
#pragma once

#include <cstdint>

enum class PlayerInputEnum : int32_t {
    BlockInput = 0,  // menus and result screens: touches are ignored
    GuideInput = 1,  // the guided first level: only what the tutorial step allows
    GameState = 2,   // a level in play: every touch on the board
};
