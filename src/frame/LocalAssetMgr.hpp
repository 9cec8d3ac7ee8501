// Loads the game's resources by path (tables so far) and reports misses with the game's messages.
#pragma once

#include "frame/Singleton.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
  public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    // The text of the table resource "refdata/" + name, handed to the callback synchronously; nothing
    // when it is missing (the miss is logged first). The callback is called in both cases.
    void Load_RefData(std::string_view name,
                      const std::function<void(const std::optional<std::string>&)>& callback);
};
