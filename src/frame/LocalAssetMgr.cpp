// Resource loaders and their miss messages.
#include "frame/LocalAssetMgr.hpp"

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(const std::optional<std::string>&)>& callback) {
    std::string path(basic_refdata);
    path += name;
    std::optional<std::string> text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Error("Failed Load_RefData from " + path);
    }
    if (callback) {
        callback(text);
    }
}
