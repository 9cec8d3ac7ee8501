#include "platform/resources/Resources.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = PLATEFUL_SOURCE_ASSETS;
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) {
    // Resource paths are relative and never climb out of the root.
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = Root() / relative;
        candidate += std::string(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

}  // namespace platform
