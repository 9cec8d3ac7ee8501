// Where the program takes its assets from: --assets, the installed tree beside it, the source tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/AssetSearch.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using platform::AssetChoice;
using platform::AssetPlaces;

// A scratch layout: an installed tree (prefix/bin, prefix/share/plateful), a source tree's assets and a
// build tree's generated assets, each made usable (holding refdata/) only when a case asks.
struct Layout {
    testsupport::TempDir dir;
    fs::path bin = dir.Path() / "prefix" / "bin";
    fs::path installed = dir.Path() / "prefix" / "share" / "plateful";
    fs::path source = dir.Path() / "src" / "assets";
    fs::path generated = dir.Path() / "build" / "assets";
    fs::path given = dir.Path() / "mine";

    static void Usable(const fs::path& folder) { fs::create_directories(folder / "refdata"); }

    AssetPlaces Places(bool withGiven) const {
        fs::create_directories(bin);
        return {withGiven ? given : fs::path(), bin, "../share/plateful", source, generated};
    }
};

struct SearchCase {
    const char* name;
    bool installed, source, given, giveIt;
    // Expected: where from ("" for nothing found) and how many folders were looked in.
    const char* from;
    size_t looked;
};

class AssetSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AssetSearch, TakesTheFirstUsableFolderAndSaysWhereItLooked) {
    const SearchCase& c = GetParam();
    Layout layout;
    if (c.installed)
        Layout::Usable(layout.installed);
    if (c.source)
        Layout::Usable(layout.source);
    if (c.given)
        Layout::Usable(layout.given);
    std::vector<fs::path> looked;
    std::optional<AssetChoice> choice = platform::FindAssets(layout.Places(c.giveIt), looked);
    EXPECT_EQ(looked.size(), c.looked);
    if (std::string(c.from).empty()) {
        EXPECT_FALSE(choice.has_value());
        return;
    }
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->from, c.from);
    const fs::path expectedRoot = choice->from == "installed"     ? fs::canonical(layout.installed)
                                  : choice->from == "source tree" ? layout.source
                                                                  : layout.given;
    EXPECT_EQ(choice->root, expectedRoot);
    // The sounds: inside the installed tree when there is one, else in the build tree.
    EXPECT_EQ(choice->generatedRoot, c.installed ? fs::canonical(layout.installed) : layout.generated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetSearch,
    ::testing::Values(SearchCase{"InstalledBeforeSource", true, true, false, false, "installed", 1},
                      SearchCase{"SourceTreeOfABuild", false, true, false, false, "source tree", 2},
                      SearchCase{"GivenWinsOverBoth", true, true, true, true, "--assets", 1},
                      SearchCase{"GivenWithoutTablesIsNotReplaced", true, true, false, true, "", 1},
                      SearchCase{"NothingAnywhere", false, false, false, false, "", 2}),
    [](const ::testing::TestParamInfo<SearchCase>& row) { return std::string(row.param.name); });

TEST(AssetSearchProgram, FindsItsOwnFolder) {
    const fs::path folder = platform::ExecutableFolder(nullptr);
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "test_platform")) << folder;
}

}  // namespace
