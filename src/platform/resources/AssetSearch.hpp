// AssetSearch: where a run of the program takes its assets from: an installed tree, the source tree it
// was built from, or the folder given on the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AssetPlaces {
    // The folder given with --assets; empty when none was given.
    std::filesystem::path given;
    // The folder the running program lives in (see ExecutableFolder); empty when unknown.
    std::filesystem::path programFolder;
    // The installed asset folder relative to programFolder ("../share/plateful" for a GNU layout).
    std::filesystem::path installedRelative;
    // The source tree's assets/ and the build tree's generated assets (the sounds) the program was
    // built with; either may be gone on the machine the program runs on.
    std::filesystem::path sourceAssets;
    std::filesystem::path buildGenerated;
};

struct AssetChoice {
    // The asset root, and the second root the generated assets (sounds) are looked up in.
    std::filesystem::path root;
    std::filesystem::path generatedRoot;
    // "installed", "source tree" or "--assets".
    std::string from;
};

// The first usable place, in this order: the folder given with --assets (a choice the player made
// wins), the installed tree beside the program (its sounds inside it), the source tree (its sounds in
// the build tree). A folder is usable when it holds the tables ("refdata/"). Nothing when none is;
// looked then lists every folder tried, in order.
[[nodiscard]] std::optional<AssetChoice> FindAssets(const AssetPlaces& places,
                                                    std::vector<std::filesystem::path>& looked);

// The folder of the running program (/proc/self/exe, else argv0 made absolute); empty when neither
// tells.
[[nodiscard]] std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace platform
