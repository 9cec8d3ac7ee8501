// ShopMgr: the item shop. Dormant: its table is never loaded, so the item list stays empty.
#pragma once

#include "frame/Singleton.hpp"

#include <string_view>

class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr std::string_view USE_ITEM_KEY = "UseItemID";

    // The item in use; 0 when none was chosen.
    int useItemId = 0;

    void Init();
    void Clear() {}

private:
    friend class Singleton<ShopMgr>;
    ShopMgr() = default;
};
