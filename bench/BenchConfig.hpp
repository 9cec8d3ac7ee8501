// How much each benchmark runs. PLATEFUL_BENCH_SMOKE=1 (CI) runs every benchmark for a token number of
// iterations: the suite is checked to run whole and exit 0, the figures mean nothing then.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace bench {

inline bool Smoke() {
    static const bool smoke = std::getenv("PLATEFUL_BENCH_SMOKE") != nullptr;
    return smoke;
}
inline int64_t Iterations(int64_t full) {
    return Smoke() ? std::min<int64_t>(full, 3) : full;
}
inline int Repetitions(int full) {
    return Smoke() ? 1 : full;
}
inline double MinTime(double full) {
    return Smoke() ? 0.001 : full;
}

}  // namespace bench
