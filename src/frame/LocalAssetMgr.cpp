// Resource loaders and their miss messages.
#include "frame/LocalAssetMgr.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/resources/AudioClip.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Sprite.hpp"
#include "platform/resources/Template.hpp"

#include <fmt/format.h>

#include <cassert>
#include <utility>

namespace {

// Builds resource paths from short names, loads them through the platform and logs each miss. The
// template loaders share LoadTemplateAt, which also records the failed path in this list;
// TakeFailedTemplates hands the list over. Texts, sprites and clips are logged on a miss but not
// recorded here, so a check of the list covers templates alone.
std::vector<std::string>& FailedTemplates() {
    static std::vector<std::string> failed;
    return failed;
}

// The path is appended directly to missMessage, which therefore has to end with its own space.
const platform::Template* LoadTemplateAt(const std::string& path, std::string_view missMessage) {
    const platform::Template* loaded = platform::Resources::LoadTemplate(path);
    if (loaded == nullptr) {
        platform::Log::Error(std::string(missMessage) + path);
        // Nothing filters repeats: a path that fails twice before the list is taken appears twice.
        FailedTemplates().push_back(path);
    }
    return loaded;
}

}  // namespace

std::vector<std::string> LocalAssetMgr::TakeFailedTemplates() {
    // Swaps in an empty list, so each failure is reported by one call only.
    return std::exchange(FailedTemplates(), {});
}

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const std::optional<std::string>&)>& callback) {
    std::string path(basic_refdata);
    path += name;
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error("Failed Load_RefData from " + path);
    }
    // Calling an empty std::function would throw, so a caller without a callback gets just the
    // load and its log.
    if (callback) {
        callback(text);
    }
}

const platform::Template* LocalAssetMgr::Load_UI(std::string_view name) {
    // For example, "Shop" becomes "ui/Win_Shop".
    return LoadTemplateAt(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

const platform::Template* LocalAssetMgr::Load_Template(std::string_view name) {
    // basic_template has no trailing slash, unlike the other folder constants, so it is added
    // here.
    return LoadTemplateAt(std::string(basic_template) + "/" + std::string(name),
                          "Failed Load_Template from ");
}

const platform::Template* LocalAssetMgr::Load_UITemplate(std::string_view name) {
    return LoadTemplateAt(std::string(basic_template) + "/ui/" + std::string(name),
                          "Failed Load_UITemplate from ");
}

const platform::Sprite* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
    std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    const platform::Sprite* sprite = platform::Sprite::Load(path);
    if (sprite == nullptr) {
        platform::Log::Error("Load_UISprite: sprite = " + path + ", failed!");
    }
    return sprite;
}

const platform::AudioClip* LocalAssetMgr::Load_Music(std::string_view name) {
    std::string path = std::string(basic_music) + std::string(name);
    const platform::AudioClip* clip = platform::AudioClip::Load(path);
    if (clip == nullptr) {
        platform::Log::Error("Failed Load_Music from " + path);
    }
    return clip;
}

const platform::Template* LocalAssetMgr::Load_Avatar(std::string_view name) {
    return LoadTemplateAt("Atlas/Avatar/" + std::string(name), "Failed Load_Template from ");
}

const platform::Template* LocalAssetMgr::Load_Anim(std::string_view name) {
    return LoadTemplateAt("Atlas/Anim/" + std::string(name), "Failed Load_Anim from ");
}

void LocalAssetMgr::Load_Scene(std::string_view name) {
    platform::Log::Warning("Load_Scene : " + std::string(name));
    platform::Scene* scene = platform::Scene::Current();
    assert(scene != nullptr && "LocalAssetMgr::Load_Scene: no scene is loaded");
    // The assert vanishes in builds with NDEBUG; there a call without a current scene does nothing
    // beyond the warning.
    if (scene != nullptr) {
        scene->LoadScene(std::string(name));
    }
}
