// ToolMgr's random draws and random lists, all from the shared generator (platform::Random).
#include "frame/ToolMgr.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>

int ToolMgr::Range(int min, int max) {
    return platform::Random::Range(min, max);
}

int ToolMgr::RangeWithMax(int min, int max) {
    if (max <= min) {
        return min;
    }
    if (max == std::numeric_limits<int>::max()) {
        // [min, max] does not fit a half-open int range; draw from the generator directly.
        return platform::UniformInt(platform::Random::Engine(), min, max);
    }
    return platform::Random::Range(min, max + 1);
}

bool ToolMgr::RangeTrueOrFalse() {
    return platform::Random::Value() >= 0.5f;
}

int ToolMgr::RandomRange(const std::vector<int>& list) {
    if (list.empty()) {
        platform::Log::Info("getrandom list is null");
        return 0;
    }
    return list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

std::vector<int> ToolMgr::GetRandomIntList(int Max_NotInRange, int Min_InRange) {
    std::vector<int> list;
    if (Max_NotInRange <= Min_InRange) {
        return list;
    }
    list.reserve(static_cast<size_t>(static_cast<int64_t>(Max_NotInRange) - Min_InRange));
    for (int v = Min_InRange; v < Max_NotInRange; ++v) {
        // [0, length): never after the current last entry, so the first value inserted stays last.
        int at = platform::Random::Range(0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, v);
    }
    return list;
}

namespace {

// The shuffle's fresh generator: SplitMix64, a few multiplies per draw and one word of state, so making
// one per call costs nothing (a Mersenne Twister costs 2.5 KB of state and its draws dominated level
// generation).
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound), bound > 0: Lemire's multiply-and-reject, unbiased.
    uint64_t Below(uint64_t bound) {
        unsigned __int128 product = static_cast<unsigned __int128>(Next()) * bound;
        uint64_t low = static_cast<uint64_t>(product);
        if (low < bound) {
            const uint64_t threshold = (0 - bound) % bound;
            while (low < threshold) {
                product = static_cast<unsigned __int128>(Next()) * bound;
                low = static_cast<uint64_t>(product);
            }
        }
        return static_cast<uint64_t>(product >> 64);
    }

private:
    uint64_t m_state;
};

}  // namespace

void ToolMgr::RandomIntList(std::vector<int>& list) {
    // A fresh generator per call. Its seed comes from the shared generator: clock-seeded in a normal run
    // (so every call shuffles differently) and fixed by --seed, so a seeded run is reproducible.
    SplitMix64 generator(platform::Random::Engine()());
    for (size_t n = list.size(); n >= 2; --n) {
        const size_t j = static_cast<size_t>(generator.Below(n));
        std::swap(list[j], list[n - 1]);
    }
}

bool ToolMgr::CheckFruits(const std::vector<int>& platefruit) {
    return CheckFruits(platefruit, {});
}

namespace {

// The count of every fruit type 0..62 modulo 4, as two bit planes: bit t + 1 of low and high are the low
// and high bit of type t's count (bit 0 takes the empty slots, -1). Adding a fruit and merging two
// tallies are a few bit operations, with no table in memory whose increments would wait on each other.
struct FoursTally {
    uint64_t low = 0;
    uint64_t high = 0;

    void Add(uint32_t plane) {
        const uint64_t bit = uint64_t{1} << (plane & 63u);
        high ^= low & bit;
        low ^= bit;
    }
    void Merge(const FoursTally& other) {
        high ^= other.high ^ (low & other.low);
        low ^= other.low;
    }
    bool InFours() const { return ((low | high) & ~uint64_t{1}) == 0; }
};

// Adds the fruits to tally; false when some entry is outside -1..62, which the planes cannot hold (the
// tally is then of no use).
bool TallyFours(const std::vector<int>& fruits, FoursTally& tally) {
    // Four tallies for neighbouring entries, so consecutive additions do not wait on each other.
    FoursTally a, b, c, d;
    uint32_t planes = 0;
    auto plane = [&planes](int fruit) {
        const uint32_t p = static_cast<uint32_t>(fruit) + 1u;
        planes |= p;
        return p;
    };
    const int* at = fruits.data();
    const int* end = at + fruits.size();
    for (; end - at >= 4; at += 4) {
        a.Add(plane(at[0]));
        b.Add(plane(at[1]));
        c.Add(plane(at[2]));
        d.Add(plane(at[3]));
    }
    for (; at != end; ++at) {
        a.Add(plane(*at));
    }
    a.Merge(b);
    c.Merge(d);
    a.Merge(c);
    tally.Merge(a);
    return (planes & ~63u) == 0;
}

}  // namespace

bool ToolMgr::CheckFruits(const std::vector<int>& first, const std::vector<int>& second) {
    // Fruit types are small numbers: tallied in bit planes without a branch on the (random) entries. Only
    // lists with unusual values are counted in a map.
    FoursTally tally;
    const bool firstFits = TallyFours(first, tally);
    const bool secondFits = TallyFours(second, tally);
    if (firstFits && secondFits) {
        return tally.InFours();
    }
    std::map<int, int> counts;
    for (const std::vector<int>* list : {&first, &second}) {
        for (int fruit : *list) {
            if (fruit >= 0) {
                ++counts[fruit];
            }
        }
    }
    for (const auto& [fruit, count] : counts) {
        if (count % 4 != 0) {
            return false;
        }
    }
    return true;
}

std::vector<float> ToolMgr::GetRandomFloatList(int Num) {
    std::vector<float> list;
    if (Num <= 0) {
        return list;
    }
    list.reserve(static_cast<size_t>(Num));
    float sum = 0.0f;
    for (int i = 0; i < Num; ++i) {
        sum += platform::Random::Range(0.3f, 1.0f);
        list.push_back(sum);
    }
    for (float& entry : list) {
        entry /= sum;
    }
    return list;
}

std::vector<int> ToolMgr::RandomDivideNum(int All, int DivideGroup) {
    assert(All >= 0 && DivideGroup >= 1 && "ToolMgr::RandomDivideNum: needs All >= 0 and at least one group");
    std::vector<int> parts;
    if (All < 0 || DivideGroup < 1) {
        return parts;
    }
    std::vector<int> weights(static_cast<size_t>(DivideGroup));
    float sum = 0.0f;
    for (int& weight : weights) {
        weight = platform::Random::Range(1, All);  // 1 when All <= 1
        sum += static_cast<float>(weight);
    }
    int total = 0;
    for (int weight : weights) {
        // Single precision as the weights' sum; nearest whole number, halves to even.
        float share = static_cast<float>(weight) / sum * static_cast<float>(All);
        parts.push_back(static_cast<int>(std::nearbyint(share)));
        total += parts.back();
    }
    for (int d = All - total; d > 0; --d) {
        ++parts[static_cast<size_t>(platform::Random::Range(0, DivideGroup))];
    }
    for (int d = total - All; d > 0; --d) {
        // Only parts above 0 give one up, so no part goes negative (with three parts every part is at
        // least 1 before this step, so the draw is over all of them).
        std::vector<size_t> givers;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] > 0) {
                givers.push_back(i);
            }
        }
        --parts[givers[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(givers.size())))]];
    }
    return parts;
}
