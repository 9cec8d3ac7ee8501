// Loads the game's resources by path (tables, templates, windows, sprites, sounds) and reports misses with
// the game's messages.
#pragma once

#include "frame/Singleton.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Template;
struct Sprite;
struct AudioClip;
}  // namespace platform

// Every loader is synchronous. Templates, sprites and clips are owned by the platform's caches (the
// same path gives the same object) and live until those caches are cleared (a new asset root).
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";
    // The folder of the scene object templates (prefabs) under the resource root.
    static constexpr std::string_view basic_template = "templates";

    // The text of the table resource "refdata/" + name, handed to the callback synchronously; nothing
    // when it is missing (the miss is logged first). The callback is called in both cases.
    void Load_RefData(std::string_view name,
                      const std::function<void(const std::optional<std::string>&)>& callback);

    // Each returns nullptr after logging its miss message.
    // The window template "ui/Win_" + name.
    const platform::Template* Load_UI(std::string_view name);
    // "templates/" + name (name may hold folders: "Fruit/Apple").
    const platform::Template* Load_Template(std::string_view name);
    // "templates/ui/" + name: templates shared by windows ("WindowMask", "WindowClose").
    const platform::Template* Load_UITemplate(std::string_view name);
    // The resource paths of the templates that were missing or broken since the last call (each was
    // logged when it failed). Start-up checks it: the game cannot run without its templates.
    static std::vector<std::string> TakeFailedTemplates();
    // The sprite "Atlas/<pack>/<name>".
    const platform::Sprite* Load_UISprite(std::string_view pack, std::string_view name);
    // The clip "Sound/" + name.
    const platform::AudioClip* Load_Music(std::string_view name);
    // The template "Atlas/Avatar/" + name.
    const platform::Template* Load_Avatar(std::string_view name);
    // The template "Atlas/Anim/" + name.
    const platform::Template* Load_Anim(std::string_view name);
    // Logs the warning "Load_Scene : " + name, then switches the current scene to it at once (roots not
    // kept across loads are destroyed at the end of the frame).
    void Load_Scene(std::string_view name);
};
