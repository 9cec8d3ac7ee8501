// Fixture of the tests that draw for real: a 540×960 window on SDL's offscreen video driver (no display;
// SDL draws through EGL into an offscreen surface), with the game's assets as the resource root. The test
// is skipped where no OpenGL 3.3 / ES 3.0 context can be had.
#pragma once

#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/resources/Resources.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Resources::SetRoot(testsupport::AssetRoot());
        backend = std::make_unique<platform::SdlBackend>(platform::SdlOptions{{540, 960}, false, false});
        if (!backend->Ok()) {
            GTEST_SKIP() << "no OpenGL 3.3 / ES 3.0 context from SDL's offscreen driver (needs Mesa's EGL)";
        }
    }

    // A scene template: these children under a camera looking straight down at the floor (orthographic,
    // 5 units half height, white clear colour).
    static std::string TopDownScene(const std::string& children) {
        return R"({"name": "Root", "children": [
                 {"name": "Camera", "transform": {"position": [0, 10, 0], "rotation": [-90, 0, 0]},
                  "components": [{"type": "Camera", "projection": "Orthographic", "orthographicSize": 5,
                                  "near": 0.3, "far": 60, "clearColor": "#FFFFFF", "main": true}]})" +
               children + "]}";
    }

    std::unique_ptr<platform::SdlBackend> backend;
};
