// What the renderer leaves out to spare a software rasteriser's fill, and the pictures it must still draw:
// blob shadows worked out per pixel, triangles that cannot show, sprites cut to their visible pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/Engine.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/render/RenderBatch.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/UiComponents.hpp"
#include "support/OffscreenWindow.hpp"
#include "support/Png.hpp"
#include "support/TestSupport.hpp"

namespace {

using testsupport::Png;
using testsupport::ReadPng;

class RenderFillTest : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::RegisterRenderComponents(registry);
        platform::RegisterCameraComponents(registry);
        platform::RegisterUiComponents(registry);
    }

    // Draws the scene (children of a root, under a camera looking straight down at the floor, 96 pixels a
    // unit, white clear colour) for two frames and reads the picture back.
    Png Draw(const std::string& children) {
        auto scene = platform::Template::Parse(TopDownScene(children), "fill-test", registry);
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) {
            return {};
        }
        platform::Engine engine(*backend);
        EXPECT_NE(engine.GetScene().Instantiate(*scene), nullptr);
        engine.Run(2);
        testsupport::TempDir dir;
        EXPECT_TRUE(backend->Screenshot(dir.Path() / "fill.png"));
        return ReadPng(dir.Path() / "fill.png");
    }

    platform::ComponentRegistry registry;
};

TEST_F(RenderFillTest, BlobShadowFadesSmoothlyFromItsMiddleToItsRim) {
    // A speck of a box on the floor casting a shadow 4 units (384 pixels) across at half opacity.
    Png png = Draw(R"(, {"name": "Speck", "components": [{"type": "MeshRenderer", "mesh": "box",
                        "size": [0.01, 0.01, 0.01], "color": "#FFFFFF", "shadow": true, "shadowSize": 4,
                        "shadowOpacity": 0.5}]})");
    ASSERT_TRUE(png.Loaded());
    // At a distance d of the radius the shadow's alpha is 0.5 * s(1 - d), s the smoothstep 3t² - 2t³.
    struct Ring {
        int pixels;  // from the middle (270, 480)
        int grey;    // expected white darkened by the shadow
    };
    for (Ring ring : {Ring{48, 147}, Ring{96, 191}, Ring{144, 235}, Ring{185, 255}, Ring{240, 255}}) {
        for (glm::ivec2 direction :
             {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            glm::ivec2 at = glm::ivec2(270, 480) + direction * ring.pixels;
            glm::ivec4 pixel = png.At(at.x, at.y);
            EXPECT_NEAR(pixel.r, ring.grey, 4) << ring.pixels << " pixels out at " << at.x << "," << at.y;
            EXPECT_EQ(pixel.r, pixel.b) << "a shadow is grey";
        }
    }
}

TEST_F(RenderFillTest, TrianglesThatCannotShowAreLeftOutAndTheRestKept) {
    Png png = Draw("");
    ASSERT_TRUE(png.Loaded());  // a context is current from here on
    platform::RenderBatch batch;
    auto vertex = [](float x, float y, float alpha) {
        return platform::BatchVertex{
            {x, y, 0.0f}, {0.0f, 0.0f}, platform::PackPremultiplied({1, 1, 1, alpha})};
    };
    const platform::BatchVertex clear[4] = {vertex(0, 0, 0), vertex(1, 0, 0), vertex(1, 1, 0),
                                            vertex(0, 1, 0)};
    batch.AddQuad(1, clear);
    EXPECT_TRUE(batch.Empty()) << "an invisible quad (a touch blocker) adds nothing";

    // A quad fading in from one corner is drawn whole: any corner with alpha shades both triangles.
    const platform::BatchVertex fading[4] = {vertex(0, 0, 0), vertex(1, 0, 0), vertex(1, 1, 0.5f),
                                             vertex(0, 1, 0)};
    batch.AddQuad(1, fading);
    EXPECT_EQ(batch.QuadCount(), 1u);

    // Of three triangles only those with a vertex that shows are kept, wherever they are in the list.
    const platform::BatchVertex mixed[5] = {vertex(0, 0, 0), vertex(1, 0, 0), vertex(1, 1, 0),
                                            vertex(0, 1, 0), vertex(2, 2, 1)};
    const uint32_t indices[9] = {0, 1, 2, 0, 2, 4, 0, 2, 3};
    batch.AddTriangles(1, mixed, 5, indices, 9);
    EXPECT_EQ(batch.QuadCount(), 1u) << "two triangles of the fading quad and one of these: 9 indices";
    const uint32_t none[3] = {0, 1, 3};
    batch.AddTriangles(2, mixed, 5, none, 3);
    EXPECT_EQ(batch.QuadCount(), 1u);
}

TEST_F(RenderFillTest, AnInvisibleFullScreenImageLeavesThePictureAsItWas) {
    const std::string speck = R"(, {"name": "Speck", "components": [{"type": "MeshRenderer", "mesh": "box",
                        "size": [1, 1, 1], "color": "#3060C0", "shadow": true, "shadowSize": 3}]})";
    Png without = Draw(speck);
    Png with = Draw(speck + R"(, {"name": "UI", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Blocker", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
        {"name": "Faint", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image",
         "color": [1, 0, 0, 0.5]}]}]})");
    ASSERT_TRUE(without.Loaded());
    ASSERT_TRUE(with.Loaded());
    for (int y = 0; y < 960; y += 7) {
        for (int x = 0; x < 540; x += 7) {
            bool insideFaint = x >= 220 && x < 320 && y >= 430 && y < 530;
            if (!insideFaint) {
                ASSERT_EQ(with.At(x, y), without.At(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(with.At(270, 480).r, without.At(270, 480).r + 50) << "the faint red square still shows";
}

}  // namespace
