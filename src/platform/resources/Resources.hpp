// Resource loading by path under the asset root: "refdata/name" finds assets/refdata/name.txt.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Template;

class Resources {
public:
    // The asset root (the --assets folder). Defaults to the source tree's assets/ folder. Changing it
    // drops the cached templates.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The folder of assets the build makes (the sounds): searched after the root, for every resource.
    // Defaults to the build tree's assets/ folder; empty searches the root alone.
    static void SetGeneratedRoot(std::filesystem::path root);
    static const std::filesystem::path& GeneratedRoot();

    // Text of the resource at path (no extension): tries ".txt", then ".json", then the bare name.
    // Nothing when it does not exist or cannot be read; logs nothing (callers log their own message).
    static std::optional<std::string> LoadText(std::string_view path);
    // The file the path resolves to, with the extensions tried as above: under the root first, then under
    // the generated root.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions = {
                                                            ".txt", ".json", ""});

    // The template at path (no extension; "templates/Plate" reads templates/Plate.json), built with
    // ComponentRegistry::Global() and cached by path: the second call returns the same object. Nothing
    // when the file does not exist (not logged: callers log their own message) or when it is bad (each
    // problem logged with the file and JSON path, see Template::Parse; not cached, so a retry logs again).
    // The result lives until ClearTemplates or SetRoot.
    static const Template* LoadTemplate(std::string_view path);
    static void ClearTemplates();
};

}  // namespace platform
