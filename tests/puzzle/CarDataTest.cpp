// The truck queue: crates, deliveries past the end, the reorder's rewrite and the restart.
#include "puzzle/CarData.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Slots = std::array<int32_t, 4>;

// Ten queue entries 10..19, so a crate's contents name their queue positions.
class CarDataTest : public ::testing::Test {
protected:
    // SetData also fills both crates, so each test starts as if the level had just begun, with
    // nothing delivered.
    void SetUp() override { car.SetData({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}); }
    CarData car;
};

TEST_F(CarDataTest, CratesHoldTheNextTwoDeliveries) {
    EXPECT_EQ(car.AllFruit, 10);
    EXPECT_EQ(car.plate_1.Fruits, (Slots{10, 11, 12, 13}));
    EXPECT_EQ(car.plate_2.Fruits, (Slots{14, 15, 16, 17}));
    // Fruit standing in the crates still counts as remaining; only Push lowers the number.
    EXPECT_EQ(car.RemainNum(), 10);
    EXPECT_FLOAT_EQ(car.GameProcess(), 0.0f);
}

TEST_F(CarDataTest, DeliveriesRunPastTheEndOfTheQueue) {
    // The state expected after one more Push. The steps build on each other, so their order
    // matters.
    struct Step {
        // Grows by a whole crate of four even when the queue has run out, so it passes the ten
        // entries and reaches 12 and 16.
        int hasBoxNum;
        Slots front;
        Slots rear;
        int remain;
        bool empty;
        // hasBoxNum divided by the ten entries; it is not capped, so it goes above 1.
        float process;
    };
    // With each Push the rear crate's contents move to the front and the next four entries follow.
    // Slots past the end hold -1: the second crate after one Push has 18 and 19 and two empties.
    const Step steps[] = {
        {4, {14, 15, 16, 17}, {18, 19, -1, -1}, 6, false, 0.4f},
        {8, {18, 19, -1, -1}, {-1, -1, -1, -1}, 2, false, 0.8f},
        {12, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0, true, 1.2f},
        {16, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0, true, 1.6f},
    };
    for (const Step& s : steps) {
        car.Push();
        EXPECT_EQ(car.HasBoxNum, s.hasBoxNum);
        EXPECT_EQ(car.plate_1.Fruits, s.front) << "after " << s.hasBoxNum;
        EXPECT_EQ(car.plate_2.Fruits, s.rear) << "after " << s.hasBoxNum;
        EXPECT_EQ(car.RemainNum(), s.remain) << "after " << s.hasBoxNum;
        EXPECT_EQ(car.isEmpty(), s.empty) << "after " << s.hasBoxNum;
        EXPECT_FLOAT_EQ(car.GameProcess(), s.process) << "after " << s.hasBoxNum;
    }
}

TEST_F(CarDataTest, RemainListIsTheUndeliveredTail) {
    car.Push();
    // The tail starts at the front crate, so it includes what both crates show.
    EXPECT_EQ(car.GetRemainFruitList(), (std::vector<int>{14, 15, 16, 17, 18, 19}));
    car.Push();
    car.Push();
    EXPECT_TRUE(car.GetRemainFruitList().empty());
}

TEST_F(CarDataTest, ReplaceRewritesTheCratesAndRestartRestoresTheFirstQueue) {
    car.Push();
    // Six values, as many as are left after one delivery of four from ten. Both crates are
    // refilled from the new list at once, the missing two slots with -1.
    car.ReplaceRemainFruitlist({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(car.plate_1.Fruits, (Slots{1, 2, 3, 4}));
    EXPECT_EQ(car.plate_2.Fruits, (Slots{5, 6, -1, -1}));
    EXPECT_EQ(car.GetRemainFruitList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(car.Fruits, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19})) << "never changed";

    car.ReGame();
    EXPECT_EQ(car.HasBoxNum, 0);
    // RemainFruit is the working queue that the replacement altered; the restart sets it back from
    // Fruits, which must therefore stay untouched during play.
    EXPECT_EQ(car.RemainFruit, car.Fruits);
    EXPECT_EQ(car.plate_1.Fruits, (Slots{10, 11, 12, 13}));
    EXPECT_EQ(car.plate_2.Fruits, (Slots{14, 15, 16, 17}));
}

TEST(CarDataEmpty, EmptyQueueDeliversNothing) {
    CarData car;
    // No entries at all: the crates still exist, but hold -1 in every slot.
    car.SetData({});
    EXPECT_TRUE(car.isEmpty());
    EXPECT_EQ(car.RemainNum(), 0);
    EXPECT_EQ(car.plate_1.Fruits, (Slots{-1, -1, -1, -1}));
    EXPECT_TRUE(car.GetRemainFruitList().empty());
}

}  // namespace
