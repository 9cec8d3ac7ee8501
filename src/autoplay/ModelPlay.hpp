// ModelPlay: a whole level played by the planner on its own copy of the rules, no scene, no windows.
#pragma once

#include <cstdint>

class CarData;
class Chessboard;

struct ModelPlayOptions {
    int seconds = 180;  // the level clock
    int prompt = 0;     // props taken into the level
    int freeze = 0;
    int reorder = 0;
    // Seconds one drag costs the bot: the press, the moves and the release over six frames, two frames
    // to settle and one to look again, at 60 frames a second.
    float secondsPerMove = 0.15f;
    uint32_t seed = 1;
    // Restarts of the level the bot may make when it gets nowhere (each gives the full clock again).
    int restarts = 0;
    // Safety stop for a planner that walks in circles.
    int maxMoves = 5000;
};

enum class ModelPlayEnd { Won, Clock, Stuck, MoveCap, EmptiedByHint };

struct ModelPlayResult {
    bool won = false;
    ModelPlayEnd end = ModelPlayEnd::MoveCap;
    int moves = 0;
    int boxes = 0;
    int propsUsed = 0;
    int restarts = 0;
    float seconds = 0.0f;  // clock seconds used
};

// Plays the level as generated into board and truck (neither is changed). A reorder is played as the
// model's own shuffle would be: board and queue mixed, at least two empty board slots.
ModelPlayResult PlayOnModel(const Chessboard& board, const CarData& truck, const ModelPlayOptions& options);
