// Start-up table loading and the cache reset.
#include "tables/RefDataMgr.hpp"

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "tables/RefFruitName.hpp"
#include "tables/RefLanguage.hpp"
#include "tables/RefLvChessboard.hpp"
#include "tables/RefName.hpp"
#include "tables/RefShop.hpp"
#include "tables/RefSign.hpp"
#include "tables/RefTask.hpp"
#include "tables/RefUnits.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// A table the game cannot run without: missing, or without one usable row, it stops the start. Rows
// whose columns fell back to 0 or "" are filed all the same, but do not count.
template <typename T, typename Cache>
void Require(const Cache& table) {
    size_t usable = 0;
    for (const auto& [key, row] : table) {
        usable += row->Usable() ? 1 : 0;
    }
    if (usable == 0) {
        throw std::runtime_error(fmt::format(
            "the table {0}{1} is missing or has no usable row ({2} row{3} read, none with every column "
            "usable; see the errors above)",
            LocalAssetMgr::basic_refdata, D2TableMgr::RefShortName(T::TypeName), table.Size(),
            table.Size() == 1 ? "" : "s"));
    }
}

}  // namespace

void RefDataMgr::InitBasic() {
    LoadGeneric<RefName, int>(RefName::cacheMap);
    LoadGeneric<RefUnits, int>(RefUnits::cacheMap);
    LoadGeneric<RefFruitName, int>(RefFruitName::cacheMap);
    LoadGeneric<RefLvChessboard, int>(RefLvChessboard::cacheMap);
    // The texts in every language the game speaks; problems the loader does not see are logged too.
    LoadGeneric<RefLanguage, std::string>(RefLanguage::cacheMap);
    if (std::optional<std::string> text = platform::Resources::LoadText("refdata/language")) {
        RefLanguage::CheckText(*text);
    }
}

void RefDataMgr::CheckBasic() {
    Require<RefName>(RefName::cacheMap);
    Require<RefUnits>(RefUnits::cacheMap);
    Require<RefFruitName>(RefFruitName::cacheMap);
    Require<RefLvChessboard>(RefLvChessboard::cacheMap);
}

void RefDataMgr::Init() {
    platform::Log::Info("RefDataMgr Init Start!!!");
    platform::Log::Info("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAll() {
    RefName::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefFruitName::cacheMap.Clear();
    RefLvChessboard::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    pendings = 0;
}
