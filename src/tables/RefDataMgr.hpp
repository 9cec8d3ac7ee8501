// The table manager: loads the game's tables at start-up into the row caches.
#pragma once

#include "tables/BaseRefDataMgr.hpp"

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    // Loads, in this order, the names, number units, fruit names, level ranges and the language table:
    // the tables the game reads. Synchronous; called once at start-up.
    void InitBasic();
    // Throws std::runtime_error naming the table when one of those four is missing or has no usable
    // row (RefBase::Usable: every column held a value of its kind): the game cannot be played without
    // them. Start-up calls it after InitBasic.
    static void CheckBasic();
    // Logs its start and end and loads nothing; kept for tables that would load later. Not called.
    void Init();

    // Empties every row cache and the pending count, so tests and tools can load again from scratch.
    static void ClearAll();

private:
    friend class Singleton<RefDataMgr>;
    RefDataMgr() = default;
};
