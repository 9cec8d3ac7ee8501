// Fruits told apart without colour: every fruit kind drawn by the real renderer at 540×960, with marks off
// and on, seen through simulated protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes
// 2009, severity 1.0) and in greyscale.
//
// The measure: two kinds' pictures are laid over each other (the same box around each fruit, 76 × 76
// pixels) and the pixels whose colours differ clearly, by more than 35 (CIE76 ΔE in CIELAB, D65), are
// counted. The margin: at least 120 such pixels (2 % of the box; a mark covers about 900). With marks on
// every pair of kinds must clear it under every simulation; with marks off the pairs that do not are
// listed, and the red and green apples must be among them (the fault the marks are there for).
//
// With PLATEFUL_SHOTS set to a folder, the ten pictures (marks off and on, as drawn and through the four
// simulations) are written there.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/PngWriter.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"
#include "scene/FruitMark.hpp"
#include "support/OffscreenWindow.hpp"
#include "support/Png.hpp"
#include "support/TestSupport.hpp"

namespace {

struct Kind {
    std::string name;
    std::string glyph;
};

std::vector<Kind> FruitKinds() {
    std::ifstream in(testsupport::AssetRoot() / "refdata" / "fruitname.txt");
    std::vector<Kind> kinds;
    std::string line;
    std::getline(in, line);  // the note
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string index, name, glyph;
        if (std::getline(fields, index, '\t') && std::getline(fields, name, '\t') &&
            std::getline(fields, glyph)) {
            kinds.push_back({name, glyph});
        }
    }
    return kinds;
}

using Matrix = std::array<float, 9>;
struct Vision {
    const char* name;
    Matrix matrix;  // on linear RGB
    bool grey;
};

// Machado et al. 2009, severity 1.0.
const std::array<Vision, 4> kVisions = {{
    {"protanopia",
     {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f},
     false},
    {"deuteranopia",
     {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
     false},
    {"tritanopia",
     {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f},
     false},
    {"greyscale", {}, true},
}};

constexpr int kColumns = 6;
constexpr float kCell = 0.9f;       // world units between fruits
constexpr float kFruitSize = 0.8f;  // world units, the picture's side
constexpr float kPixelsPerUnit = 96.0f;
constexpr int kBox = 76;              // pixels compared around each fruit
constexpr float kNoticeable = 35.0f;  // ΔE
constexpr int kMargin = 120;          // pixels

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<float> rgb;  // sRGB 0..1, on white
};

Picture FromPng(const testsupport::Png& png) {
    Picture picture{png.width, png.height, {}};
    picture.rgb.resize(static_cast<size_t>(png.width * png.height * 3));
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const glm::ivec4 p = png.At(x, y);
            for (int c = 0; c < 3; ++c) {
                picture.rgb[static_cast<size_t>((y * png.width + x) * 3 + c)] =
                    static_cast<float>(p[c]) / 255.0f;
            }
        }
    }
    return picture;
}

Picture Simulate(const Picture& in, const Vision& vision) {
    Picture out = in;
    for (size_t i = 0; i < in.rgb.size(); i += 3) {
        const float r = ToLinear(in.rgb[i]), g = ToLinear(in.rgb[i + 1]), b = ToLinear(in.rgb[i + 2]);
        if (vision.grey) {
            const float y = ToSrgb(0.2126f * r + 0.7152f * g + 0.0722f * b);
            out.rgb[i] = out.rgb[i + 1] = out.rgb[i + 2] = y;
            continue;
        }
        const Matrix& m = vision.matrix;
        out.rgb[i] = ToSrgb(m[0] * r + m[1] * g + m[2] * b);
        out.rgb[i + 1] = ToSrgb(m[3] * r + m[4] * g + m[5] * b);
        out.rgb[i + 2] = ToSrgb(m[6] * r + m[7] * g + m[8] * b);
    }
    return out;
}

std::array<float, 3> Lab(const float* srgb) {
    const float r = ToLinear(srgb[0]), g = ToLinear(srgb[1]), b = ToLinear(srgb[2]);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

void Write(const Picture& picture, const std::string& name) {
    const char* folder = std::getenv("PLATEFUL_SHOTS");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    std::vector<uint8_t> rows(static_cast<size_t>(picture.width * picture.height * 4), 255);
    for (size_t i = 0, j = 0; i < picture.rgb.size(); i += 3, j += 4) {
        for (size_t c = 0; c < 3; ++c) {
            rows[j + c] = static_cast<uint8_t>(std::lround(picture.rgb[i + c] * 255.0f));
        }
    }
    platform::WritePng(std::filesystem::path(folder) / (name + ".png"), picture.width, picture.height,
                       rows.data());
}

class FruitMarkVision : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        platform::RegisterRenderComponents(registry);
        platform::RegisterCameraComponents(registry);
        kinds = FruitKinds();
    }

    // Every kind in a grid of six columns under a camera looking straight down; with marks, each fruit
    // carries its mark as the game attaches it (FruitMark's size and place).
    Picture Draw(bool marks, std::vector<glm::vec2>& centres) {
        std::string children;
        for (size_t i = 0; i < kinds.size(); ++i) {
            const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kCell;
            const float z = (static_cast<float>(i / kColumns) - 2.5f) * kCell + 0.3f;
            children += fmt::format(
                R"(, {{"name": "Fruit{0}", "transform": {{"position": [{1}, 0, {2}]}},
                    "components": [{{"type": "Billboard", "glyph": "{3}", "size": [{4}, {4}], "pivot": [0.5, 0.08]}}])",
                i, x, z, kinds[i].glyph, kFruitSize);
            if (marks) {
                const glm::vec2 pivot = FruitMark::Pivot();
                children += fmt::format(
                    R"(, "children": [{{"name": "Mark", "components": [{{"type": "Billboard",
                        "sprite": "Atlas/Builtin/{0}", "size": [{1}, {1}], "pivot": [{2}, {3}], "order": 1}}]}}])",
                    FruitMark::SpriteName(static_cast<int32_t>(i)), kFruitSize * FruitMark::SizeRatio,
                    pivot.x, pivot.y);
            }
            children += "}";
        }
        auto scene = platform::Template::Parse(TopDownScene(children), "fruit-set", registry);
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) {
            return {};
        }
        platform::Engine engine(*backend);
        EXPECT_NE(engine.GetScene().Instantiate(*scene), nullptr);
        engine.Run(2);
        const platform::Camera* camera = platform::Camera::Main();
        centres.clear();
        for (size_t i = 0; i < kinds.size(); ++i) {
            const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f) * kCell;
            const float z = (static_cast<float>(i / kColumns) - 2.5f) * kCell + 0.3f;
            const glm::vec3 origin =
                camera != nullptr ? camera->WorldToScreenPoint({x, 0.0f, z}) : glm::vec3(0.0f);
            // The picture stands up the screen from its origin, its centre (0.5 - 0.08) of its side above.
            centres.emplace_back(origin.x, origin.y - (0.5f - 0.08f) * kFruitSize * kPixelsPerUnit);
        }
        testsupport::TempDir dir;
        EXPECT_TRUE(backend->Screenshot(dir.Path() / "set.png"));
        return FromPng(testsupport::ReadPng(dir.Path() / "set.png"));
    }

    // Pixels of the two boxes whose colours differ noticeably.
    static int Differing(const Picture& picture, glm::vec2 a, glm::vec2 b) {
        int count = 0;
        for (int dy = -kBox / 2; dy < kBox / 2; ++dy) {
            for (int dx = -kBox / 2; dx < kBox / 2; ++dx) {
                const int ax = static_cast<int>(a.x) + dx, ay = static_cast<int>(a.y) + dy;
                const int bx = static_cast<int>(b.x) + dx, by = static_cast<int>(b.y) + dy;
                if (ax < 0 || ay < 0 || bx < 0 || by < 0 || ax >= picture.width || bx >= picture.width ||
                    ay >= picture.height || by >= picture.height) {
                    continue;
                }
                const auto la = Lab(&picture.rgb[static_cast<size_t>((ay * picture.width + ax) * 3)]);
                const auto lb = Lab(&picture.rgb[static_cast<size_t>((by * picture.width + bx) * 3)]);
                const float de =
                    std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                              (la[2] - lb[2]) * (la[2] - lb[2]));
                count += de > kNoticeable ? 1 : 0;
            }
        }
        return count;
    }

    // "Apple–GreenApple (61)" for every pair under the margin.
    std::vector<std::string> UnderMargin(const Picture& picture,
                                         const std::vector<glm::vec2>& centres) const {
        std::vector<std::string> pairs;
        for (size_t i = 0; i < kinds.size(); ++i) {
            for (size_t j = i + 1; j < kinds.size(); ++j) {
                const int differing = Differing(picture, centres[i], centres[j]);
                if (differing < kMargin) {
                    pairs.push_back(fmt::format("{0}–{1} ({2})", kinds[i].name, kinds[j].name, differing));
                }
            }
        }
        return pairs;
    }

    platform::ComponentRegistry registry;
    std::vector<Kind> kinds;
};

}  // namespace

TEST_F(FruitMarkVision, WithMarksEveryPairOfKindsDiffersUnderEverySimulation) {
    ASSERT_GE(kinds.size(), 30u);
    ASSERT_LE(kinds.size(), static_cast<size_t>(FruitMark::Symbols)) << "a kind without a symbol of its own";
    std::vector<glm::vec2> centres;
    const Picture plain = Draw(false, centres);
    ASSERT_GT(plain.width, 0);
    const Picture marked = Draw(true, centres);
    ASSERT_GT(marked.width, 0);
    Write(plain, "fruits_marks_off");
    Write(marked, "fruits_marks_on");

    bool applesListed = false;
    for (const Vision& vision : kVisions) {
        const Picture off = Simulate(plain, vision);
        const Picture on = Simulate(marked, vision);
        Write(off, std::string("fruits_marks_off_") + vision.name);
        Write(on, std::string("fruits_marks_on_") + vision.name);

        const std::vector<std::string> offPairs = UnderMargin(off, centres);
        std::cout << vision.name << ", marks off: " << offPairs.size() << " pairs under the margin";
        for (const std::string& pair : offPairs) {
            std::cout << "; " << pair;
            applesListed = applesListed || pair.starts_with("Apple–GreenApple");
        }
        std::cout << "\n";
        const std::vector<std::string> onPairs = UnderMargin(on, centres);
        EXPECT_TRUE(onPairs.empty()) << vision.name
                                     << ", marks on: " << fmt::format("{}", fmt::join(onPairs, "; "));
    }
    EXPECT_TRUE(applesListed) << "without marks the red and the green apple should look alike in some view";
}
