// Loader base of the table manager: reads one table resource into a row type's cache.
#pragma once

#include "frame/LocalAssetMgr.hpp"
#include "frame/Singleton.hpp"
#include "platform/core/Log.hpp"
#include "tables/D2TableMgr.hpp"

#include <optional>
#include <string>

template <typename T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Tables started and not yet converted; back to 0 once every started table is filed.
    static inline int pendings = 0;

    // Loads the resource "refdata/" + the row type's short name ("RefLv_ChessBroad" reads
    // "refdata/lv_chessbroad") and files its rows in table. Synchronous; a missing resource leaves the
    // table as it was (empty at start-up).
    template <typename RowType, typename KeyType>
    void LoadGeneric(RefCache<KeyType, RowType>& table) {
        ++pendings;
        const std::string name = D2TableMgr::RefShortName(RowType::TypeName);
        platform::Log::Info("LoadTable:<{0}> start ...", name);
        LocalAssetMgr::Instance().Load_RefData(name, [&](const std::optional<std::string>& text) {
            const D2Table parsed = D2TableMgr::LoadTable(name, text, 2, 3);
            if (D2TableMgr::LoadByTable(table, parsed)) {
                --pendings;
            }
        });
    }

protected:
    BaseRefDataMgr() = default;
};
