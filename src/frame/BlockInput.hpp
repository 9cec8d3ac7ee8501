// BlockInput: the input state of menus and result screens; the board takes no touches.
#pragma once

#include "frame/PlayerInputState.hpp"

class BlockInput : public PlayerInputState {
public:
    void Update() override {}
};
