// The rules controller of a level: owns the board and runs the level's rules.
#pragma once

// Only the board's dimensions so far; the controller itself is added with the rules.
class GameMgr {
public:
    static constexpr int MaxPlateNum = 16;      // plates on the board, numbered 0 to 15
    static constexpr int PerHangPlateNum = 4;   // plates per row in the board layout
    static constexpr int PerPlateFruitNum = 4;  // fruit slots per plate, numbered 0 to 3
};
