// AssetSearch: the asset folders tried in order, and the program's own folder.
#include "platform/resources/AssetSearch.hpp"

#include <system_error>

namespace platform {
namespace {

// Chooses the asset root by testing candidate folders in a fixed order and taking the first that
// contains "refdata". FindAssets notes each candidate in looked before testing it, so a failed
// search can be explained. File-system queries use the error_code overloads, so a missing folder
// counts as unusable rather than throwing.
bool HoldsTables(const std::filesystem::path& folder) {
    std::error_code ignored;
    // Without the empty test, an empty path would turn into the relative "refdata" and match in
    // the working directory.
    return !folder.empty() && std::filesystem::is_directory(folder / "refdata", ignored);
}

std::filesystem::path Tidy(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failed);
    // When links cannot be resolved, the dots are still folded by text alone: "/opt/bin/../share"
    // becomes "/opt/share".
    return failed ? path.lexically_normal() : canonical;
}

}  // namespace

std::optional<AssetChoice> FindAssets(const AssetPlaces& places, std::vector<std::filesystem::path>& looked) {
    looked.clear();
    std::error_code ignored;
    // Stays empty for an unknown program folder; joining would otherwise leave a relative path
    // that depends on the working directory.
    const std::filesystem::path installed = places.programFolder.empty()
                                                ? std::filesystem::path()
                                                : Tidy(places.programFolder / places.installedRelative);
    if (!places.given.empty()) {
        looked.push_back(places.given);
        if (HoldsTables(places.given)) {
            // The given folder's own sounds come first; then the installed ones, then the build tree's.
            std::filesystem::path generated = places.buildGenerated;
            if (HoldsTables(installed)) {
                generated = installed;
            }
            return AssetChoice{places.given, generated, "--assets"};
        }
        // A given folder without tables ends the search, with no fall back to the installed or
        // source tree.
        return std::nullopt;
    }
    if (!installed.empty()) {
        looked.push_back(installed);
        if (HoldsTables(installed)) {
            return AssetChoice{installed, installed, "installed"};
        }
    }
    if (!places.sourceAssets.empty()) {
        looked.push_back(places.sourceAssets);
        if (HoldsTables(places.sourceAssets)) {
            return AssetChoice{places.sourceAssets, places.buildGenerated, "source tree"};
        }
    }
    return std::nullopt;
}

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code failed;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed && !self.empty()) {
        return self.parent_path();
    }
    if (argv0 == nullptr || *argv0 == '\0') {
        return {};
    }
    std::filesystem::path program(argv0);
    if (!program.has_parent_path()) {
        return {};  // found through PATH: the folder is not known from here
    }
    // Resolved against the current directory, so "bin/game" started in "/home" yields "/home/bin"
    // only if the directory has not changed since start-up.
    std::filesystem::path absolute = std::filesystem::absolute(program, failed);
    return failed ? std::filesystem::path() : absolute.parent_path();
}

}  // namespace platform
