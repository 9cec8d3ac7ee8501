// LocalAssetMgr: the path each loader reads, its miss message, sprite and sound descriptors, and scene
// switching.
#include "frame/LocalAssetMgr.hpp"

#include "PoolFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/Template.hpp"

#include <functional>
#include <optional>
#include <string>

namespace {

// Calls the loaders of LocalAssetMgr on a throw-away asset root and judges them by the returned
// pointer, the parsed fields and the captured log. A miss shows as no result plus an error line
// with the resource path, a cache hit as the same pointer on a second call. PoolFixture changes
// the root and empties the caches before each test, so a test sees just the files it writes with
// WriteAsset. The last test uses the fixture's scene instead of files.
class LocalAssetMgrTest : public PoolFixture {
protected:
    // True when exactly this text was logged as an error.
    bool LoggedError(std::string_view text) const {
        // Level and whole text must both match. log.Contains is used instead where only a fragment
        // of the line is fixed.
        for (const auto& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Error && entry.text == text) {
                return true;
            }
        }
        return false;
    }

    // Members are built before SetUp runs, so lines logged during set-up are captured too. Tests
    // that expect an empty log therefore also require a silent set-up.
    LocalAssetMgr& assets = LocalAssetMgr::Instance();
    platform::LogCapture log;
};

// The loaders return templates, sprites or clips, or answer through a callback; wrapping each in a
// function that returns bool lets one loop check them all.
struct MissCase {
    const char* loader;
    std::function<bool(LocalAssetMgr&)> loadsSomething;
    const char* error;
};

TEST_F(LocalAssetMgrTest, EveryLoaderLogsItsOwnMessageOnAMiss) {
    // The texts are compared to the letter, and they do not all follow the loader's name: "Shop"
    // is looked up as ui/Win_Shop, and the line for Load_Avatar says Load_Template.
    const MissCase cases[] = {
        {"Load_UI", [](LocalAssetMgr& m) { return m.Load_UI("Shop") != nullptr; },
         "Failed UIPrb_Local from ui/Win_Shop"},
        {"Load_Template", [](LocalAssetMgr& m) { return m.Load_Template("Plate") != nullptr; },
         "Failed Load_Template from templates/Plate"},
        {"Load_UITemplate", [](LocalAssetMgr& m) { return m.Load_UITemplate("WindowMask") != nullptr; },
         "Failed Load_UITemplate from templates/ui/WindowMask"},
        {"Load_UISprite", [](LocalAssetMgr& m) { return m.Load_UISprite("Common", "coin") != nullptr; },
         "Load_UISprite: sprite = Atlas/Common/coin, failed!"},
        {"Load_Music", [](LocalAssetMgr& m) { return m.Load_Music("bgm") != nullptr; },
         "Failed Load_Music from Sound/bgm"},
        {"Load_Avatar", [](LocalAssetMgr& m) { return m.Load_Avatar("head3") != nullptr; },
         "Failed Load_Template from Atlas/Avatar/head3"},
        {"Load_Anim", [](LocalAssetMgr& m) { return m.Load_Anim("Box") != nullptr; },
         "Failed Load_Anim from Atlas/Anim/Box"},
        {"Load_RefData",
         [](LocalAssetMgr& m) {
             // Load_RefData hands its result to a callback. The flags are read right after the
             // call, so the callback must have run by the time Load_RefData returns.
             bool called = false;
             bool gotText = false;
             m.Load_RefData("units", [&](const std::optional<std::string>& text) {
                 called = true;
                 gotText = text.has_value();
             });
             // A proper miss calls back with no text and gives false. A callback that never ran
             // gives true, so a loader that stays silent fails the test as well.
             return !called || gotText;
         },
         "Failed Load_RefData from refdata/units"},
    };
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.loader);
        log.Clear();
        EXPECT_FALSE(c.loadsSomething(assets));
        EXPECT_TRUE(LoggedError(c.error)) << "expected the error: " << c.error;
        // A missing file gives the loader's line alone. A file that exists but cannot be used
        // gives a line about its content first, as the Broken template below does.
        EXPECT_EQ(log.Entries().size(), 1u) << "one line per miss";
    }
}

TEST_F(LocalAssetMgrTest, EachTemplateLoaderReadsItsOwnFolder) {
    // Most names inside the files differ from the file names, so Name() proves which file was
    // read: "ShopWindow" can only come from ui/Win_Shop.json.
    WriteAsset("ui/Win_Shop.json", R"({"name": "ShopWindow"})");
    WriteAsset("templates/Plate.json", R"({"name": "Plate"})");
    WriteAsset("templates/ui/WindowMask.json", R"({"name": "WindowMask"})");
    WriteAsset("Atlas/Avatar/head3.json", R"({"name": "Head"})");
    WriteAsset("Atlas/Anim/Box.json", R"({"name": "BoxAnim"})");
    const platform::Template* window = assets.Load_UI("Shop");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Name(), "ShopWindow");
    EXPECT_EQ(window, assets.Load_UI("Shop")) << "loaded once, then cached";
    ASSERT_NE(assets.Load_Template("Plate"), nullptr);
    // The path is relative to the asset root and has no extension.
    EXPECT_EQ(assets.Load_Template("Plate")->Path(), "templates/Plate");
    ASSERT_NE(assets.Load_UITemplate("WindowMask"), nullptr);
    EXPECT_EQ(assets.Load_UITemplate("WindowMask")->Name(), "WindowMask");
    ASSERT_NE(assets.Load_Avatar("head3"), nullptr);
    EXPECT_EQ(assets.Load_Avatar("head3")->Name(), "Head");
    ASSERT_NE(assets.Load_Anim("Box"), nullptr);
    EXPECT_EQ(assets.Load_Anim("Box")->Name(), "BoxAnim");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalAssetMgrTest, ABadTemplateNamesItsFileAndThenTheMiss) {
    // This is valid JSON; the unknown member "colour" alone makes the template fail. The first
    // error names the file with its extension, the loader's own line names the path without it.
    WriteAsset("templates/Broken.json", R"({"name": "Broken", "colour": 3})");
    EXPECT_EQ(assets.Load_Template("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "templates/Broken.json"));
    EXPECT_TRUE(LoggedError("Failed Load_Template from templates/Broken"));
}

TEST_F(LocalAssetMgrTest, ASpriteDefinitionIsReadOnceWithItsDefaults) {
    WriteAsset("Atlas/Common/coin.json",
               R"({"size": [96, 96], "glyph": "\ud83e\ude99", "color": "#FFC83D"})");
    WriteAsset("Atlas/Common/panel.json",
               R"({"size": [200, 120], "shape": "roundedRect", "radius": 32, "border": [40, 40, 40, 40],
                   "pivot": [0, 1], "color": [1, 1, 1, 0.96], "gradient": "#F0F0F0"})");
    const platform::Sprite* coin = assets.Load_UISprite("Common", "coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin, assets.Load_UISprite("Common", "coin"));
    EXPECT_EQ(coin->path, "Atlas/Common/coin");
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(coin->size, glm::vec2(96, 96));
    // coin.json gives neither pivot nor shape: the pivot falls back to the centre, and the shape
    // follows from the presence of "glyph".
    EXPECT_EQ(coin->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(coin->shape, platform::SpriteShape::Glyph);
    // The raw string leaves the escapes to the JSON reader, which must join the surrogate pair:
    // 0x10000 + 0x3E * 0x400 + 0x299 = 0x1FA99.
    EXPECT_EQ(coin->glyph, "\U0001FA99");
    EXPECT_NEAR(coin->color.r, 1.0f, 1e-6f);
    // In "#FFC83D" the green byte is C8, which is 200, so the channel is 200/255, about 0.784.
    EXPECT_NEAR(coin->color.g, 200.0f / 255.0f, 1e-6f);
    EXPECT_EQ(coin->gradient, coin->color) << "no gradient: one colour";

    const platform::Sprite* panel = assets.Load_UISprite("Common", "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shape, platform::SpriteShape::RoundedRect);
    EXPECT_EQ(panel->radius, 32.0f);
    EXPECT_EQ(panel->border, glm::vec4(40, 40, 40, 40));
    EXPECT_EQ(panel->pivot, glm::vec2(0, 1));
    // A colour may also be an array of channels from 0 to 1, taken without scaling: 0.96 stays
    // 0.96, while F0 in the hex gradient becomes 240/255.
    EXPECT_NEAR(panel->color.a, 0.96f, 1e-6f);
    EXPECT_NEAR(panel->gradient.r, 240.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(log.Entries().empty());
}

struct BadSprite {
    const char* text;
    const char* problem;  // a fragment of the first error line
};

TEST_F(LocalAssetMgrTest, ABadSpriteDefinitionIsReportedWithItsFileAndPath) {
    // An error gives the file, then the place, then the problem. The place is "(root)" for the
    // document as a whole and "/size" or the like for one member. "glyph" and "shape" exclude each
    // other, and one of them is required, so both the row with neither and the row with both must
    // fail.
    const BadSprite cases[] = {
        {R"({"glyph": "x"})", "Atlas/Bad/s.json: (root): missing member \"size\""},
        {R"({"size": [10, 0], "glyph": "x"})", "Atlas/Bad/s.json: /size: both sides must be above 0"},
        {R"({"size": [10], "glyph": "x"})", "Atlas/Bad/s.json: /size: expected an array of 2 numbers"},
        {R"({"size": [10, 10]})", "needs exactly one of \"glyph\" and \"shape\""},
        {R"({"size": [10, 10], "glyph": "x", "shape": "rect"})",
         "needs exactly one of \"glyph\" and \"shape\""},
        {R"({"size": [10, 10], "shape": "star"})", "/shape: expected one of rect, roundedRect, circle"},
        {R"({"size": [10, 10], "glyph": "x", "color": "#12"})", "/color: expected a colour"},
        {R"({"size": [10, 10], "glyph": "x", "tint": 1})", "/tint: unknown member"},
        {R"({"size": [10, 10], "glyph": )", "Atlas/Bad/s.json: (root): not valid JSON"},
    };
    for (const BadSprite& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row uses the same path, so without this an earlier row's cached result could
        // answer for the new text.
        platform::Sprite::ClearCache();
        WriteAsset("Atlas/Bad/s.json", c.text);
        log.Clear();
        EXPECT_EQ(assets.Load_UISprite("Bad", "s"), nullptr);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.problem));
        EXPECT_TRUE(LoggedError("Load_UISprite: sprite = Atlas/Bad/s, failed!"));
    }
}

TEST_F(LocalAssetMgrTest, MusicResolvesWavThenOggAndChecksTheFile) {
    // The length is given because the header holds zero bytes: 4 + 4 + 8 = 16. Built from the bare
    // literal, the string would end at the first zero, after 5 bytes.
    WriteAsset("Sound/click.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    WriteAsset("Sound/bgm.ogg", "OggS\x00\x02");
    WriteAsset("Sound/fake.wav", "not a sound at all");
    const platform::AudioClip* click = assets.Load_Music("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->format, platform::AudioFormat::Wav);
    EXPECT_EQ(click->name, "click");
    EXPECT_EQ(click, assets.Load_Music("click"));
    const platform::AudioClip* bgm = assets.Load_Music("bgm");
    // The caller gives no extension; bgm has no .wav file here, so the .ogg file is found.
    ASSERT_NE(bgm, nullptr);
    EXPECT_EQ(bgm->format, platform::AudioFormat::Ogg);
    EXPECT_EQ(bgm->file.filename(), "bgm.ogg");
    EXPECT_TRUE(log.Entries().empty());

    // The extension alone is not enough: the file is found, but its first bytes are not those of a
    // WAV file, so two errors follow.
    EXPECT_EQ(assets.Load_Music("fake"), nullptr);
    EXPECT_TRUE(LoggedError("Sound/fake.wav: not a WAV file"));
    EXPECT_TRUE(LoggedError("Failed Load_Music from Sound/fake"));
}

TEST_F(LocalAssetMgrTest, LoadSceneWarnsAndSwitchesAtOnce) {
    platform::GameObject& kept = scene.CreateObject("Launch");
    kept.SetKeepAcrossLoads(true);
    platform::GameObject& dropped = scene.CreateObject("Board");
    assets.Load_Scene("Level");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Load_Scene : Level"));
    EXPECT_EQ(scene.Name(), "Level");
    // The old object is marked as destroyed before Load_Scene returns, but it may be freed in the
    // next frame. After Frames(1) the test therefore looks for it by name and no longer uses the
    // reference.
    EXPECT_TRUE(dropped.IsDestroyed());
    EXPECT_FALSE(kept.IsDestroyed());
    Frames(1);
    EXPECT_EQ(scene.Find("Board"), nullptr);
    EXPECT_EQ(scene.Find("Launch"), &kept);
}

}  // namespace
