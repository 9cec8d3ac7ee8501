// The tables and the rules controller, loaded once per benchmark program, with logging off (level
// set-up logs a few lines per level; the console would dominate the figures) and a fixed seed.
#pragma once

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "puzzle/GameMgr.hpp"
#include "tables/RefDataMgr.hpp"

namespace bench {

inline void PrepareLevelModels() {
    static const bool ready = [] {
        platform::Log::SetLevel("off");
        platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        GameMgr::Instance().Init();
        platform::Random::Seed(42);
        return true;
    }();
    (void)ready;
}

}  // namespace bench
