#include "frame/Singleton.hpp"

#include <gtest/gtest.h>

namespace {
struct Counter : Singleton<Counter> {
    static inline int constructed = 0;
    Counter() { ++constructed; }
    int value = 0;
};
}  // namespace

TEST(Singleton, CreatedOnFirstReadAndShared) {
    EXPECT_EQ(Counter::constructed, 0);
    Counter::Instance().value = 7;
    EXPECT_EQ(Counter::constructed, 1);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
    EXPECT_EQ(Counter::constructed, 1);
}
