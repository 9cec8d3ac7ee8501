// Slot tests, the fill rule and the lock counter of one plate.
#include "puzzle/Plate.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {
// Writes the slots directly instead of through fillin, so a case can start from any values, -2
// among them, and does not depend on the fill rule. The lock counter keeps its initial 0.
Plate WithSlots(std::array<int32_t, 4> slots) {
    Plate plate;
    plate.Fruits = slots;
    return plate;
}
}  // namespace

TEST(Plate, NewPlateIsClearedAndUnlocked) {
    const Plate plate;
    EXPECT_EQ(plate.Fruits, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(plate.UnlockTime(), 0);
    EXPECT_TRUE(plate.IsEmpty());
    EXPECT_FALSE(plate.HasAny());
    EXPECT_FALSE(plate.CanBox());
    EXPECT_FALSE(plate.islock());
}

TEST(Plate, SlotTests) {
    struct Case {
        std::array<int32_t, 4> slots;
        bool isEmpty;
        bool hasAny;
        bool canBox;
    };
    // IsEmpty and HasAny are opposites in each row, and CanBox needs four equal values that are
    // not negative. Type 0 is a real fruit, so 0, 0, 0, 0 boxes, while -2, 1, 1, 1 holds three
    // equal fruits and does not.
    const Case cases[] = {
        {{1, 1, 1, 1}, false, true, true},      {{1, 1, 1, -1}, false, true, false},
        {{2, 2, 2, 3}, false, true, false},     {{-1, -1, -1, -1}, true, false, false},
        {{-2, -1, -1, -1}, true, false, false},  // any negative value is empty
        {{-2, -2, -2, -2}, true, false, false},  // four equal empties are no box
        {{-2, 1, 1, 1}, false, true, false},    {{1, -1, 1, 3}, false, true, false},
        {{0, 0, 0, 0}, false, true, true},      {{-1, -1, -1, 7}, false, true, false},
    };
    for (const auto& c : cases) {
        const Plate plate = WithSlots(c.slots);
        const std::string name = ::testing::PrintToString(c.slots);
        EXPECT_EQ(plate.IsEmpty(), c.isEmpty) << name;
        EXPECT_EQ(plate.HasAny(), c.hasAny) << name;
        EXPECT_EQ(plate.CanBox(), c.canBox) << name;
    }
}

TEST(Plate, FillinCopiesIntoLeadingSlotsAndKeepsTheRest) {
    struct Case {
        std::vector<int32_t> input;
        std::array<int32_t, 4> after;
    };
    // An entry of -1 is copied like a fruit: {-1} turns 1, 2, 3, 4 into -1, 2, 3, 4. An empty
    // input changes nothing.
    const Case cases[] = {
        {{5, 6}, {5, 6, 3, 4}},
        {{}, {1, 2, 3, 4}},
        {{-1}, {-1, 2, 3, 4}},
        {{9, 8, 7, 6}, {9, 8, 7, 6}},
    };
    for (const auto& c : cases) {
        Plate fromList = WithSlots({1, 2, 3, 4});
        fromList.fillin(c.input);
        EXPECT_EQ(fromList.Fruits, c.after) << ::testing::PrintToString(c.input);

        // The span overload must follow the same rule; it gets its own plate because the first
        // fill has already overwritten slots.
        Plate fromArray = WithSlots({1, 2, 3, 4});
        fromArray.fillin(std::span<const int32_t>(c.input.data(), c.input.size()));
        EXPECT_EQ(fromArray.Fruits, c.after) << ::testing::PrintToString(c.input);
    }
}

TEST(Plate, FillinWithTooManyFruitsThrowsAndChangesNothing) {
    const std::vector<int32_t> five = {5, 6, 7, 8, 9};
    const std::array<int32_t, 5> fiveArray = {5, 6, 7, 8, 9};
    Plate plate = WithSlots({1, 2, 3, 4});
    plate.Lock(2);
    // A try block is written out because EXPECT_THROW alone does not compare the message text.
    try {
        plate.fillin(five);
        ADD_FAILURE() << "fillin with five entries did not throw";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "水果过多");
    }
    EXPECT_THROW(plate.fillin(fiveArray), std::invalid_argument);
    // The length has to be checked before the first copy: a fill that copied first would leave 5,
    // 6, 7, 8 here.
    EXPECT_EQ(plate.Fruits, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(plate.UnlockTime(), 2);
}

TEST(Plate, LockCounterStepsDownToZeroOnly) {
    Plate plate;
    plate.Lock(1);
    EXPECT_TRUE(plate.islock());
    EXPECT_TRUE(plate.UnlockOnce());
    EXPECT_FALSE(plate.islock());
    EXPECT_EQ(plate.UnlockTime(), 0);
    // The return value tells whether a step was taken: true for 1 to 0, false at 0, where the
    // counter stays.
    EXPECT_FALSE(plate.UnlockOnce());
    EXPECT_EQ(plate.UnlockTime(), 0);

    plate.Lock(-3);  // no check on the way in; a negative counter is simply unlocked
    EXPECT_FALSE(plate.islock());
    EXPECT_FALSE(plate.UnlockOnce());
    EXPECT_EQ(plate.UnlockTime(), -3);
}

TEST(Plate, ClearEmptiesSlotsAndUnlocks) {
    Plate plate = WithSlots({1, -1, 4, 4});
    plate.Lock(5);
    plate.Clear();
    EXPECT_EQ(plate.Fruits, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(plate.UnlockTime(), 0);
}
