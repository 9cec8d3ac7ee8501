// Resources: asset-root path resolution, text loading and the template cache.
#include "platform/resources/Resources.hpp"

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/Template.hpp"

namespace platform {
namespace {
// A resource path becomes a file by trying each extension under the asset root, then under the
// generated root; text and template loading both rely on that search. Templates are parsed with
// the global component registry and owned by a cache that hands out plain pointers. Replacing
// either root empties the cache, since the same path may then mean another file, so earlier
// template pointers must not be used afterwards.
std::filesystem::path& RootSlot() {
    static std::filesystem::path root = PLATEFUL_SOURCE_ASSETS;
    return root;
}

std::filesystem::path& GeneratedRootSlot() {
    static std::filesystem::path root = PLATEFUL_GENERATED_ASSETS;
    return root;
}

std::map<std::string, std::unique_ptr<Template>, std::less<>>& TemplateCache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> cache;
    return cache;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail state on text, not on in, so it yields an empty string rather
    // than nothing.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootSlot() = std::move(root);
    ClearTemplates();
}

const std::filesystem::path& Resources::Root() {
    return RootSlot();
}

void Resources::SetGeneratedRoot(std::filesystem::path root) {
    GeneratedRootSlot() = std::move(root);
    ClearTemplates();
}

const std::filesystem::path& Resources::GeneratedRoot() {
    return GeneratedRootSlot();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) {
    // Resource paths are relative and never climb out of the root.
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        // Whole path parts are compared: "a/../b" is refused, while "a..b" passes.
        if (part == "..") {
            return std::nullopt;
        }
    }
    // The root is the outer loop, so a ".json" under the asset root wins over a ".txt" under the
    // generated one.
    for (const std::filesystem::path* root : {&Root(), &GeneratedRoot()}) {
        if (root->empty()) {
            continue;
        }
        for (std::string_view extension : extensions) {
            std::filesystem::path candidate = *root / relative;
            // Appends plain text and keeps existing dots: "Plate.v2" with ".json" gives
            // "Plate.v2.json".
            candidate += std::string(extension);
            std::error_code error;
            // With an error code, a failed check returns false instead of throwing, and the search
            // moves on.
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path);
    if (!file) {
        return std::nullopt;
    }
    return ReadWhole(*file);
}

const Template* Resources::LoadTemplate(std::string_view path) {
    auto& cache = TemplateCache();
    // Looked up by the path as given, before any disk access, so an edited file is not noticed
    // until the cache is cleared.
    if (auto cached = cache.find(path); cached != cache.end()) {
        return cached->second.get();
    }
    auto file = Resolve(path, {".json"});
    if (!file) {
        return nullptr;
    }
    std::string label = file->lexically_relative(Root()).generic_string();
    auto text = ReadWhole(*file);
    if (!text) {
        Log::Error("{0}: cannot be read", label);
        return nullptr;
    }
    std::unique_ptr<Template> parsed =
        Template::Parse(*text, label, ComponentRegistry::Global(), std::string(path));
    if (parsed == nullptr) {
        return nullptr;
    }
    const Template* result = parsed.get();
    cache.emplace(std::string(path), std::move(parsed));
    return result;
}

void Resources::ClearTemplates() {
    TemplateCache().clear();
}

}  // namespace platform
