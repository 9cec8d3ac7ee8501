// CameraMgr: the main camera's orthographic size, chosen once from the screen's shape.
#pragma once

#include "frame/Singleton.hpp"

// A plain singleton. Init runs once at start-up, as the last manager.
class CameraMgr : public Singleton<CameraMgr> {
public:
    // Screens wider than 1:2 (width / height above 0.5) see a little less of the board.
    static constexpr float WideSize = 3.1f;
    static constexpr float TallSize = 3.6f;

    // Sets the main camera's orthographic size (nothing without a main camera) and makes it the event
    // camera of the board's world-space badges.
    void Init();

private:
    friend class Singleton<CameraMgr>;
    CameraMgr() = default;
};
