// CameraMgr: the main camera's orthographic size, chosen from the screen's shape and chosen again whenever
// that shape changes.
#pragma once

#include "frame/Singleton.hpp"

#include <cstdint>

// A plain singleton. Init runs once at start-up, as the last manager; Update every frame, first.
class CameraMgr : public Singleton<CameraMgr> {
public:
    // Screens wider than 1:2 (width / height above 0.5) see a little less of the board.
    static constexpr float WideSize = 3.1f;
    static constexpr float TallSize = 3.6f;
    // Half the world width every screen shows at least: what the 1080x1920 reference shows at WideSize.
    // The board, both tables and the truck fit it with the reference's margin, so a screen narrower than
    // the two sizes above allow for gets a larger size instead of cut-off plates.
    static constexpr float MinHalfWidth = WideSize * 1080.0f / 1920.0f;

    // WideSize above aspect 0.5, TallSize at or below it, grown where that would show less than
    // MinHalfWidth either side. The aspect is width / height of the game's screen (the column on a
    // display wider than 3:4, see platform/core/Screen.hpp).
    [[nodiscard]] static float OrthographicSizeFor(float aspect);

    // Sets the main camera's orthographic size (nothing without a main camera) and makes it the event
    // camera of the board's world-space badges.
    void Init();
    // Sizes the camera again when the screen has changed since the last sizing (a resized window).
    void Update();

private:
    friend class Singleton<CameraMgr>;
    CameraMgr() = default;
    void Size();

    uint32_t m_sizedAt = 0;
    bool m_sized = false;
};
