// The plateful-preview tool, run as a child process: screenshots of templates and windows, and bad input.
#include <gtest/gtest.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "support/TestSupport.hpp"

namespace {

// The test program lives in <build>/tests/, the tool in <build>/.
std::filesystem::path PreviewBinary() {
    // For a test at /b/tests/t this gives /b/plateful-preview. The error_code form does not throw;
    // if the link can't be read, self is empty and the result is the bare tool name, looked up in
    // the working directory.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "plateful-preview";
}

struct RunResult {
    // Stays -1 when the tool could not be started or did not end by a normal exit.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The command goes through the shell, so arguments must already be in shell form. The two
// variables keep SDL from needing a real screen or sound device, and 2>&1 is needed because popen
// reads only standard output.
RunResult RunPreview(const std::string& arguments) {
    RunResult result;
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + PreviewBinary().string() +
                          " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    // Reads to the end of the output before pclose, so the child can't block on a full pipe or
    // lose its reader halfway.
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), read);
    }
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct Png {
    int width = 0;
    int height = 0;
    // A function pointer deleter has no usable default, so it is given here even while there are
    // no pixels.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Sum of the RGB differences from (r, g, b), 0..765, at a point given as fractions of the size.
    [[nodiscard]] int DistanceAt(float fx, float fy, std::array<int, 3> rgb) const {
        // Scaling by width - 1 keeps fraction 1 on the last column. At width 270, 0.5 gives 134.5,
        // cut to 134.
        int x = static_cast<int>(fx * static_cast<float>(width - 1));
        int y = static_cast<int>(fy * static_cast<float>(height - 1));
        // Rows follow each other from the top with four bytes per pixel, as ReadPng asks for. The
        // pixels must not be null here.
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 4;
        // Alpha is ignored. Black against kBackground gives 255 + 241 + 224 = 720.
        return std::abs(p[0] - rgb[0]) + std::abs(p[1] - rgb[1]) + std::abs(p[2] - rgb[2]);
    }
};

Png ReadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels only receives the file's own
    // count. On failure the pointer is null, which the caller must check.
    png.pixels.reset(stbi_load(file.string().c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

// The renderer's background where nothing is drawn (RenderSettings::background, 8-bit).
constexpr std::array<int, 3> kBackground{255, 241, 224};

class PreviewTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(PreviewBinary())) {
            // A skip in SetUp also keeps the test body from running.
            GTEST_SKIP() << "plateful-preview is not built next to the tests: " << PreviewBinary();
        }
    }
    testsupport::TempDir dir;
};

struct ShotCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* resource;
    // A point (fractions of the picture) where the resource draws something other than the background:
    // the tip's card, the list window's dimming mask in a corner, the demo's table.
    float probeX;
    float probeY;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as ShotCase.
// Without it, failures would print the raw bytes of the struct.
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
    // Only this one message turns a failed run into a skip; any other nonzero exit fails just
    // below.
    if (result.exitCode != 0 && result.output.find("no window could be opened") != std::string::npos) {
        GTEST_SKIP() << "no GL context can be made here: " << result.output;
    }
    ASSERT_EQ(result.exitCode, 0) << result.output;
    Png png = ReadPng(shot);
    ASSERT_NE(png.pixels, nullptr) << "no PNG at " << shot << "\n" << result.output;
    EXPECT_EQ(png.width, 270);
    EXPECT_EQ(png.height, 480);
    // The distance must be above 60: a pixel of (235, 221, 204) differs by 20 in each channel,
    // exactly 60, and would still count as background.
    EXPECT_GT(png.DistanceAt(entry.probeX, entry.probeY, kBackground), 60) << result.output;
}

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
    // A failed run must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
}

TEST_F(PreviewTool, BadTemplateExitsOneWithItsFileAndJsonPath) {
    std::filesystem::create_directories(dir.Path() / "templates");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the tool starts.
    std::ofstream(dir.Path() / "templates" / "Broken.json")
        << R"({"name": "Broken", "children": [{"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 500}]}]})";
    RunResult result = RunPreview("templates/Broken --assets " + dir.Path().string());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // The message is checked in pieces: the file, a JSON path that passes through the children,
    // and the final verdict.
    EXPECT_NE(result.output.find("templates/Broken.json: "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("children"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("could not be loaded"), std::string::npos) << result.output;
}

}  // namespace
