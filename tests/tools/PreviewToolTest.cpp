// The plateful-preview tool, run as a child process: screenshots of templates and windows, and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "support/ChildProcess.hpp"
#include "support/Png.hpp"
#include "support/TestSupport.hpp"

namespace {

using testsupport::Png;
using testsupport::ReadPng;
using testsupport::RunResult;

std::filesystem::path PreviewBinary() {
    return testsupport::BuiltProgram("plateful-preview");
}

// The driver variables apply to the child process and let SDL start without a display or a sound
// device.
RunResult RunPreview(const std::string& arguments) {
    return testsupport::RunProgram(PreviewBinary(), arguments,
                                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
}

// The renderer's background where nothing is drawn (RenderSettings::background, 8-bit).
constexpr std::array<int, 3> kBackground{255, 241, 224};

class PreviewTool : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so the tests below can take the
    // program's presence for granted.
    void SetUp() override {
        if (!std::filesystem::exists(PreviewBinary())) {
            GTEST_SKIP() << "plateful-preview is not built next to the tests: " << PreviewBinary();
        }
    }
    // GoogleTest builds a new fixture for each test, so a picture found here was written by that
    // test's own run.
    testsupport::TempDir dir;
};

struct ShotCase {
    const char* name;
    const char* resource;
    // A point (fractions of the picture) where the resource draws something other than the background:
    // the tip's card, the list window's dimming mask in a corner, the demo's table.
    float probeX;
    float probeY;
};

// GoogleTest finds this overload by the argument's type and prints the resource path in failure
// messages instead of the struct's raw bytes.
void PrintTo(const ShotCase& entry, std::ostream* out) {
    *out << entry.resource;
}

class PreviewScreenshot : public PreviewTool, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(PreviewScreenshot, DrawsTheResourceAndExits) {
    const ShotCase& entry = GetParam();
    if (!std::filesystem::exists(testsupport::AssetRoot() / (std::string(entry.resource) + ".json"))) {
        GTEST_SKIP() << entry.resource << " is not among the assets";
    }
    std::filesystem::path shot = dir.Path() / "shot.png";
    RunResult result =
        RunPreview(std::string(entry.resource) + " --size 270x480 --screenshot " + shot.string());
    // Only a failure that carries this message counts as a missing GL context. Any other non-zero
    // exit code goes on to the assertion below and fails the test.
    if (result.exitCode != 0 && result.output.find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << result.output;
    }
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Png png = ReadPng(shot);
    // Fatal, because the checks after it read the picture's size and pixels.
    ASSERT_NE(png.pixels, nullptr) << "no PNG at " << shot << "\n" << result.output;
    EXPECT_EQ(png.width, 270);
    EXPECT_EQ(png.height, 480);
    // The probe is a fraction of the picture: (0.5, 0.375) of 270x480 is the point (135, 180).
    // Asking for a distance above 60 keeps a slight colour deviation from passing as something
    // drawn.
    EXPECT_GT(png.DistanceAt(entry.probeX, entry.probeY, kBackground), 60) << result.output;
}

// The last argument builds the test names from the short name field, since GoogleTest allows no
// slashes in them and the resource paths contain some.
INSTANTIATE_TEST_SUITE_P(
    Resources, PreviewScreenshot,
    ::testing::Values(ShotCase{"RenderDemo", "templates/demo/RenderDemo", 0.5f, 0.5f},
                      ShotCase{"TipWindow", "ui/Win_KoMsgTipWindow", 0.5f, 0.375f},
                      ShotCase{"MaskedListWindow", "ui/Win_DemoListWindow", 0.03f, 0.03f}),
    [](const ::testing::TestParamInfo<ShotCase>& param) { return std::string(param.param.name); });

TEST_F(PreviewTool, MissingResourceExitsOneNamingTheFile) {
    RunResult result = RunPreview("templates/NoSuchThing --screenshot " + (dir.Path() / "x.png").string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("templates/NoSuchThing.json does not exist"), std::string::npos)
        << result.output;
    // A failed run must not leave a picture behind that a caller could take for a result.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
}

TEST_F(PreviewTool, BadTemplateExitsOneWithItsFileAndJsonPath) {
    std::filesystem::create_directories(dir.Path() / "templates");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool starts reading it. The text is well-formed JSON, so the refusal has to
    // come from the content of the nested component, and the message has to lead there through
    // "children".
    std::ofstream(dir.Path() / "templates" / "Broken.json")
        << R"({"name": "Broken", "children": [{"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 500}]}]})";
    // No screenshot is requested here, so the tool has to end by itself because the load failed.
    RunResult result = RunPreview("templates/Broken --assets " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("templates/Broken.json: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("children"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("could not be loaded"), std::string::npos) << result.output;
}

}  // namespace
