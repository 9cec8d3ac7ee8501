// PlaySound on the frame: what one call costs once its clip is loaded, and that it allocates nothing. The
// mixer runs on SDL's dummy driver (no sound card needed); the clips are the generated ones of the build.
#include "AllocCounter.hpp"

#include "frame/SoundMgr.hpp"
#include "frame/SoundName.hpp"
#include "platform/Engine.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/resources/Resources.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

void BM_PlaySound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Resources::SetRoot(PLATEFUL_BENCH_ASSETS);
    if (!platform::AudioOutput::OpenMixer()) {
        state.SkipWithError("no mixer");
        return;
    }
    {
        platform::HeadlessBackend backend;
        platform::Engine engine(backend);
        SoundMgr& sound = engine.GetScene().CreateObject("Launch").AddComponent<SoundMgr>();
        engine.Frame();
        sound.playCD = 0.0f;  // every call plays: the guard would otherwise skip most of them
        const std::array<std::string_view, 4> names = {SoundName::Tap, SoundName::Pick, SoundName::Drop,
                                                       SoundName::Coin};
        for (std::string_view name : names) {
            sound.PlaySound(name);  // first loads
        }
        size_t next = 0;
        benchalloc::Scope allocations;
        int64_t calls = 0;
        for (auto _ : state) {
            sound.PlaySound(names[next]);
            next = (next + 1) % names.size();
            ++calls;
        }
        state.counters["allocs_per_call"] =
            static_cast<double>(allocations.Allocations()) / static_cast<double>(calls > 0 ? calls : 1);
    }
    platform::AudioOutput::Close();
}
BENCHMARK(BM_PlaySound)->Unit(benchmark::kMicrosecond);

}  // namespace
