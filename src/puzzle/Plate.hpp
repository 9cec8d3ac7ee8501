// One plate: four positional fruit slots and a lock counter. Used by the board and by the truck's crates.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A fruit type is an int32_t: 0 and above name a fruit kind, -1 is an empty slot, and any negative value
// counts as empty. The slots are positional: gaps between fruits are allowed (1, -1, 1, 3).
class Plate {
public:
    // The plate is locked while this is above 0; read it through UnlockTime().
    int32_t unlockTime = 0;
    // Slot count matches GameMgr::PerPlateFruitNum (checked where both are visible).
    std::array<int32_t, 4> Fruits = {-1, -1, -1, -1};

    // All slots empty, counter 0.
    void Clear();
    bool islock() const { return unlockTime > 0; }
    int32_t UnlockTime() const { return unlockTime; }
    void Lock(int32_t lockNum) { unlockTime = lockNum; }
    // Steps the counter down by one if it is above 0; returns whether it did.
    bool UnlockOnce();

    // Copies entry i into slot i; slots past the input keep their values. More than four entries throw
    // std::invalid_argument("水果过多") and change nothing.
    void fillin(std::span<const int32_t> fruits);
    void fillin(const std::vector<int32_t>& fruit);

    // Every slot is empty.
    bool IsEmpty() const;
    // At least one slot holds a fruit.
    bool HasAny() const;
    // Four fruits of one type: the plate is ready to be packed.
    bool CanBox() const;
};
