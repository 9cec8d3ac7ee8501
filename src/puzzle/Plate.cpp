// One plate: slots, lock counter and the fill rule.
#include "puzzle/Plate.hpp"

#include <algorithm>
#include <stdexcept>

#include "puzzle/GameMgr.hpp"

// Implements the slot and lock rules of a plate, where a negative slot is empty; the assertion
// ties the array size to the constant the rules controller uses for clamping and counting.
static_assert(std::tuple_size_v<decltype(Plate::Fruits)> == GameMgr::PerPlateFruitNum);

// Also drops a remaining lock, so a cleared plate is unlocked.
void Plate::Clear() {
    Fruits.fill(-1);
    unlockTime = 0;
}

bool Plate::UnlockOnce() {
    if (unlockTime <= 0) {
        return false;
    }
    --unlockTime;
    return true;
}

void Plate::fillin(std::span<const int32_t> fruits) {
    if (fruits.size() > Fruits.size()) {
        throw std::invalid_argument("水果过多");
    }
    std::copy(fruits.begin(), fruits.end(), Fruits.begin());
}

void Plate::fillin(const std::vector<int32_t>& fruit) {
    fillin(std::span<const int32_t>(fruit));
}

bool Plate::IsEmpty() const {
    return std::all_of(Fruits.begin(), Fruits.end(), [](int32_t f) { return f < 0; });
}

bool Plate::HasAny() const {
    return std::any_of(Fruits.begin(), Fruits.end(), [](int32_t f) { return f >= 0; });
}

bool Plate::CanBox() const {
    const int32_t first = Fruits[0];
    // Without the first test, four empty slots would match each other and pass as a full set.
    return first >= 0 && std::all_of(Fruits.begin(), Fruits.end(), [first](int32_t f) { return f == first; });
}
