// Singleton and the one reset of every singleton (SingletonRegistry), as the whole-game fixtures use it.
#include "frame/Singleton.hpp"

#include "FrameFixture.hpp"
#include "frame/SingletonComponent.hpp"
#include "frame/SingletonRegistry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string>& Destroyed() {
    static std::vector<std::string> destroyed;
    return destroyed;
}

struct Counter : Singleton<Counter> {
    static inline int constructed = 0;
    Counter() { ++constructed; }
    ~Counter() { Destroyed().push_back("Counter"); }
    int value = 0;
};

struct Other : Singleton<Other> {
    ~Other() { Destroyed().push_back("Other"); }
    int value = 0;
};

// Reaches for Other on its way out, as a view unsubscribing from the bus does.
struct Leaver : Singleton<Leaver> {
    ~Leaver() {
        Destroyed().push_back("Leaver");
        Other::Instance().value = 99;
    }
};

class Solo : public SingletonComponent<Solo> {
public:
    static constexpr std::string_view TypeName = "Solo";
    int value = 0;
};

}  // namespace

TEST(Singleton, CreatedOnFirstReadAndShared) {
    SingletonRegistry::ResetAll();
    Counter::constructed = 0;
    Counter::Instance().value = 7;
    EXPECT_EQ(Counter::constructed, 1);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
    EXPECT_EQ(Counter::Instance().value, 7);
    EXPECT_EQ(Counter::constructed, 1);
}

TEST(SingletonRegistry, ResetDestroysEveryInstanceNewestFirstAndTheNextReadMakesAFreshOne) {
    SingletonRegistry::ResetAll();
    Destroyed().clear();
    Counter::constructed = 0;
    Counter::Instance().value = 7;
    Other::Instance().value = 3;
    EXPECT_EQ(SingletonRegistry::Count(), 2);

    SingletonRegistry::ResetAll();
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"Other", "Counter"}));
    EXPECT_EQ(SingletonRegistry::Count(), 0);
    EXPECT_EQ(Counter::Instance().value, 0) << "nothing of the old instance is left";
    EXPECT_EQ(Counter::constructed, 2);
    EXPECT_EQ(Other::Instance().value, 0);
    SingletonRegistry::ResetAll();
}

TEST(SingletonRegistry, ASingletonADestructorRemakesIsResetToo) {
    SingletonRegistry::ResetAll();
    Destroyed().clear();
    Leaver::Instance();
    Other::Instance().value = 1;
    SingletonRegistry::ResetAll();
    // Other went first (newest), Leaver's destructor made a new Other, and that one went as well.
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"Other", "Leaver", "Other"}));
    EXPECT_EQ(SingletonRegistry::Count(), 0);
    EXPECT_EQ(Other::Instance().value, 0);
    SingletonRegistry::ResetAll();
}

class SingletonComponentReset : public FrameFixture {};

TEST_F(SingletonComponentReset, AResetForgetsTheComponentAndLeavesItWithItsScene) {
    SingletonRegistry::ResetAll();
    Solo& first = Solo::Instance();
    first.value = 5;
    EXPECT_TRUE(Solo::HasInstance());
    SingletonRegistry::ResetAll();
    EXPECT_FALSE(Solo::HasInstance());
    EXPECT_FALSE(first.IsDestroyed()) << "the scene still owns it";
    // The next read finds the live one in the current scene again; a reset is not a second instance.
    EXPECT_EQ(&Solo::Instance(), &first);
    EXPECT_EQ(SingletonRegistry::Count(), 1);
    SingletonRegistry::ResetAll();
}
