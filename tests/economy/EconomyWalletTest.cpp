// The wallet (coins, diamonds, lifetime coins) and the chest: stored texts, bus messages, prices.
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

// One broadcast as the recorder saw it. The defaulted comparison lets a test compare whole message
// lists, which checks count, order and exact values in one expectation.
struct Message {
    SendType type;
    std::vector<double> values;
    bool operator==(const Message&) const = default;
};

// Records the wallet's messages in the order they were sent.
class WalletRecorder {
public:
    // A payload does not carry its own type, so each message type needs its own handler to supply
    // it.
    void OnGold(BroadcastPayload& objs) { Record(SendType::GoldChange, objs); }
    void OnGoldAll(BroadcastPayload& objs) { Record(SendType::GoldAllChange, objs); }
    void OnDiamond(BroadcastPayload& objs) { Record(SendType::DiamondChange, objs); }

    std::vector<Message> messages;

private:
    // An empty payload leaves values empty. The cast throws std::bad_any_cast unless the payload
    // holds exactly a double, so these tests also pin the element type: an int or a float would
    // fail.
    void Record(SendType type, const BroadcastPayload& objs) {
        Message message{type, {}};
        for (const std::any& value : objs) {
            message.values.push_back(std::any_cast<double>(value));
        }
        messages.push_back(message);
    }
};

class WalletTest : public ::testing::Test {
protected:
    // The handlers are registered before the Init calls, so a message sent while loading would be
    // recorded too. The managers are singletons that outlive each test; Init makes them drop the
    // previous test's values and read the new preferences folder.
    void SetUp() override {
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(&m_recorder, &WalletRecorder::OnGold));
        Send::RegisterMsg(SendType::GoldAllChange,
                          BroadcastCallBack(&m_recorder, &WalletRecorder::OnGoldAll));
        Send::RegisterMsg(SendType::DiamondChange,
                          BroadcastCallBack(&m_recorder, &WalletRecorder::OnDiamond));
        Wallet().Init();
        Chest().Init();
        GameDataMgr::Instance().Init();
    }
    // The recorder dies with the fixture, so the bus must not keep pointers to it. Callbacks built
    // anew work here because BroadcastCallBack compares equal for the same object and method.
    void TearDown() override {
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(&m_recorder, &WalletRecorder::OnGold));
        Send::UnregisterMsg(SendType::GoldAllChange,
                            BroadcastCallBack(&m_recorder, &WalletRecorder::OnGoldAll));
        Send::UnregisterMsg(SendType::DiamondChange,
                            BroadcastCallBack(&m_recorder, &WalletRecorder::OnDiamond));
    }

    static int Stock(PropType prop) { return GameDataMgr::Instance().propCtr->Get(prop).PropHasNum(); }
    static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
    static ChestMgr& Chest() { return ChestMgr::Instance(); }

    // The order of these members matters: the preferences open inside the directory, and reverse
    // destruction closes them before the directory goes.
    testsupport::TempDir m_dir;
    platform::ScopedPrefs m_prefs{m_dir.Path()};
    WalletRecorder m_recorder;
};

}  // namespace

TEST_F(WalletTest, AFreshInstallHoldsNothingAndTheFirstChestCosts5000) {
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_EQ(Wallet().Diamond(), 0.0);
    EXPECT_EQ(Wallet().GoldAll(), 0.0);
    EXPECT_EQ(Chest().HasOpenTime(), 0);
    EXPECT_EQ(Chest().ChestOpenMaxProcess(), 5000);
    EXPECT_FALSE(Chest().CanOpen());
    EXPECT_TRUE(m_recorder.messages.empty());
}

TEST_F(WalletTest, StoredTextsAreReadLenientlyAndBadTextReadsAsZero) {
    // The whole text must be a number, so "12x" gives 0 and not 12. Surrounding blanks, a leading
    // plus and an exponent are accepted, while "nan" and "inf" count as bad text although C++
    // number parsing can accept them.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1500", 1500}, {" 42 ", 42}, {"+7", 7},  {"-300", -300}, {"1e3", 1000},
        {"", 0},        {"abc", 0},   {"12x", 0}, {"nan", 0},     {"inf", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes under the three keys, so a single Init shows that they share one
        // reading rule.
        for (std::string_view key : {CurrencyMgr::GOLD, CurrencyMgr::DIAMOND_KEY, CurrencyMgr::GOLDALL}) {
            LocalSave::SetString(key, c.text);
        }
        Wallet().Init();
        EXPECT_EQ(Wallet().Gold(), c.value);
        EXPECT_EQ(Wallet().Diamond(), c.value);
        EXPECT_EQ(Wallet().GoldAll(), c.value);
    }
    EXPECT_TRUE(m_recorder.messages.empty()) << "reading the wallet publishes nothing";
}

TEST_F(WalletTest, ARiseAddsToTheLifetimeTotalAndASpendDoesNot) {
    // Starting from an empty wallet, this first rise also brings the lifetime total to 1000, which
    // the literal "1500" at the end relies on.
    Wallet().SetGold(1000);
    m_recorder.messages.clear();
    const double total = Wallet().GoldAll();

    Wallet().SetGold(1500);
    // The two payloads are ordered differently: GoldChange carries the change and then the new
    // balance, GoldAllChange the new total and then the change. Going from 1000 to 1500 gives
    // {500, 1500} followed by {1500, 500}.
    EXPECT_EQ(m_recorder.messages, (std::vector<Message>{{SendType::GoldChange, {500, 1500}},
                                                         {SendType::GoldAllChange, {total + 500, 500}}}));
    m_recorder.messages.clear();

    Wallet().SetGold(1000);
    EXPECT_EQ(m_recorder.messages, (std::vector<Message>{{SendType::GoldChange, {-500, 1000}}}));
    EXPECT_EQ(Wallet().GoldAll(), total + 500);
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLD), "1000");
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLDALL), "1500");
}

TEST_F(WalletTest, GoldIsRoundedHalfToEvenAndTheChangeIsTheRequestedOne) {
    // Ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. A request of -0.4 must be
    // stored as "0", never as "-0".
    const struct {
        double requested;
        double kept;
        const char* stored;
    } cases[] = {
        {2.5, 2, "2"}, {3.5, 4, "4"}, {1000.6, 1001, "1001"}, {-0.4, 0, "0"}, {-2.5, -2, "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Starting each case from 0 makes the change equal to the requested amount. The reset may
        // send messages of its own, so the record is cleared after it.
        Wallet().SetGold(0);
        m_recorder.messages.clear();
        Wallet().SetGold(c.requested);
        EXPECT_EQ(Wallet().Gold(), c.kept);
        EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLD), c.stored);
        ASSERT_FALSE(m_recorder.messages.empty());
        // The change is taken before rounding and the balance after it: asking for 2.5 from 0
        // sends {2.5, 2}.
        EXPECT_EQ(m_recorder.messages[0], (Message{SendType::GoldChange, {c.requested, c.kept}}));
        // A rise sends a second message for the lifetime total; a fall sends GoldChange alone.
        const bool rose = c.requested > 0;
        EXPECT_EQ(m_recorder.messages.size(), rose ? 2u : 1u);
    }
}

TEST_F(WalletTest, TheLifetimeTotalKeepsFractionsAndStoresWholeText) {
    Wallet().SetGold(0.5);  // the balance rounds to 0, the total takes the 0.5 asked for
    EXPECT_EQ(Wallet().Gold(), 0.0);
    EXPECT_EQ(Wallet().GoldAll(), 0.5);
    // The total's text does not round like the balance: 0.5 is stored as "1" and 2.5 as "3", where
    // half to even would give 0 and 2.
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLDALL), "1");
    Wallet().AddGoalAll(2.0);
    EXPECT_EQ(m_recorder.messages.back(), (Message{SendType::GoldAllChange, {2.5, 2.0}}));
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::GOLDALL), "3");
    // Reloading drops the fraction kept in memory, so the total moves from 2.5 to 3.
    Wallet().Init();
    EXPECT_EQ(Wallet().GoldAll(), 3.0) << "the stored text is what a restart sees";
}

TEST_F(WalletTest, DiamondsAreRoundedStoredAndAnnouncedWithoutPayload) {
    // The tie at 700.5 goes to the even 700, as with coins. Listeners get an empty payload and
    // must ask the wallet for the amount.
    Wallet().SetDiamond(700.5);
    EXPECT_EQ(Wallet().Diamond(), 700.0);
    EXPECT_EQ(LocalSave::GetString(CurrencyMgr::DIAMOND_KEY), "700");
    EXPECT_EQ(m_recorder.messages, (std::vector<Message>{{SendType::DiamondChange, {}}}));
    EXPECT_EQ(Wallet().GoldAll(), 0.0);
}

TEST_F(WalletTest, TheWalletSurvivesARestart) {
    // This amount is beyond 32 bits but exact in a double. It comes back unchanged only if the
    // stored text keeps all twelve digits.
    Wallet().SetGold(123456789012.0);
    Wallet().SetDiamond(35);
    Wallet().Init();
    EXPECT_EQ(Wallet().Gold(), 123456789012.0);
    EXPECT_EQ(Wallet().Diamond(), 35.0);
    EXPECT_EQ(Wallet().GoldAll(), 123456789012.0);
}

TEST_F(WalletTest, TheChestPriceRisesByGroupsOfThreeOpenings) {
    // The step between prices grows by 5000 after each three openings. With four chests opened the
    // price is 5000 + 3 * 5000 + 10000 = 30000.
    const int prices[] = {5000,  10000, 15000, 20000,  30000,  40000, 50000,
                          65000, 80000, 95000, 115000, 135000, 155000};
    for (int n = 0; n < static_cast<int>(std::size(prices)); ++n) {
        SCOPED_TRACE(n);
        Chest().SetHasOpenTime(n);
        EXPECT_EQ(Chest().ChestOpenMaxProcess(), prices[n]);
        EXPECT_EQ(LocalSave::GetInt(ChestMgr::HASOPENTIME, -1), n);
    }
}

TEST_F(WalletTest, TheChestCountIsReadBackAtStart) {
    // Only the count is written here, so the price after Init must be derived from it.
    LocalSave::SetInt(ChestMgr::HASOPENTIME, 4);
    Chest().Init();
    EXPECT_EQ(Chest().HasOpenTime(), 4);
    EXPECT_EQ(Chest().ChestOpenMaxProcess(), 30000);
}

TEST_F(WalletTest, WhatTheBalanceAffordsAtTheCurrentPrice) {
    // Process is the balance divided by the price and is not clamped: 12000 / 5000 gives 2.4, and
    // -5000 gives -1. OpenChance is its whole part in these cases, so 2.4 means two chances.
    const struct {
        int opened;
        double gold;
        float process;
        bool canOpen;
        int chances;
    } cases[] = {
        {0, 12000, 2.4f, true, 2},        {0, 4999, 0.9998f, false, 0}, {0, 5000, 1.0f, true, 1},
        {3, 19999.0, 0.99995f, false, 0}, {3, 60000, 3.0f, true, 3},    {0, -5000, -1.0f, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        Chest().SetHasOpenTime(c.opened);
        Wallet().SetGold(c.gold);
        EXPECT_FLOAT_EQ(Chest().Process(), c.process);
        EXPECT_EQ(Chest().CanOpen(), c.canOpen);
        EXPECT_EQ(Chest().OpenChance(), c.chances);
    }
}

TEST_F(WalletTest, OpeningTheFirstChestSpendsItsPriceAndGivesTwoProps) {
    Wallet().SetGold(12000);
    m_recorder.messages.clear();
    // How the props are split is left open; the checks fix the sum and the limit per kind. The
    // parts come in the order Freeze, Reorder, Prompt.
    const std::vector<int> parts = Chest().OpenChest();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0] + parts[1] + parts[2], 2);
    for (int part : parts) {
        EXPECT_TRUE(part == 0 || part == 1) << "two props of different kinds";
    }
    EXPECT_EQ(Stock(PropType::Freeze), parts[0]);
    EXPECT_EQ(Stock(PropType::Reorder), parts[1]);
    EXPECT_EQ(Stock(PropType::Prompt), parts[2]);
    EXPECT_EQ(LocalSave::GetInt("OnlyOne_PROPNUM_Freeze", -1), parts[0]);
    EXPECT_EQ(Wallet().Gold(), 7000.0);
    EXPECT_EQ(Chest().HasOpenTime(), 1);
    EXPECT_EQ(Chest().ChestOpenMaxProcess(), 10000);
    EXPECT_EQ(LocalSave::GetInt(ChestMgr::HASOPENTIME, -1), 1);
    // The chest charges the 5000 that applied before opening, although the price has moved to
    // 10000 by now. As a spend it sends no lifetime total message.
    EXPECT_EQ(m_recorder.messages, (std::vector<Message>{{SendType::GoldChange, {-5000, 7000}}}));
}

TEST_F(WalletTest, EachChestGivesOneMorePropAndCostsTheOldPriceEvenWithoutTheCoins) {
    int given = 0;
    double spent = 0;
    for (int opened = 0; opened < 8; ++opened) {
        SCOPED_TRACE(opened);
        // The price must be read before opening, because OpenChest moves it on to the next one.
        const int price = Chest().ChestOpenMaxProcess();
        const std::vector<int> parts = Chest().OpenChest();
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0] + parts[1] + parts[2], opened + 2);
        for (int part : parts) {
            EXPECT_GE(part, 0);
        }
        // Chests give 2, 3, 4 and so on up to 9 props, 44 after eight rounds, while the balance
        // falls to -235000.
        given += opened + 2;
        spent += price;
        EXPECT_EQ(Stock(PropType::Freeze) + Stock(PropType::Reorder) + Stock(PropType::Prompt), given);
        EXPECT_EQ(Wallet().Gold(), -spent) << "the chest itself does not check the balance";
        EXPECT_EQ(Chest().ChestOpenMaxProcess(), ChestMgr::PriceAfter(opened + 1));
    }
    EXPECT_EQ(Wallet().GoldAll(), 0.0);
}

TEST_F(WalletTest, TheChestPriceStopsRisingWhereItWouldLeave32Bits) {
    // Computed apart in 64 bits: 5000 + the sum of 5000 * (1 + k div 3) for k below n.
    const auto price64 = [](int n) {
        // The sum runs in 64 bits so that it can pass the 32-bit limit and show where the limit
        // lies.
        int64_t price = 5000;
        for (int k = 0; k < n; ++k) {
            price += 5000 * (1 + k / 3);
        }
        return price;
    };
    EXPECT_EQ(ChestMgr::PriceAfter(ChestMgr::MaxPricedOpenTime), price64(ChestMgr::MaxPricedOpenTime));
    EXPECT_GT(price64(ChestMgr::MaxPricedOpenTime + 1), INT32_MAX) << "the next price would not fit";
    // The last price that fits is 2145355000, reached at 1603 openings. One more would add 5000 *
    // 535 and give 2148030000, above INT32_MAX, so the price stays put while the count itself goes
    // on.
    for (int n : {ChestMgr::MaxPricedOpenTime, ChestMgr::MaxPricedOpenTime + 1, 100000, INT32_MAX - 2}) {
        SCOPED_TRACE(n);
        Chest().SetHasOpenTime(n);
        EXPECT_EQ(Chest().HasOpenTime(), n);
        EXPECT_EQ(Chest().ChestOpenMaxProcess(), 2145355000);
        // Exactly twice the capped price, and itself too large for a signed 32-bit integer, so the
        // division must not narrow the balance first.
        Wallet().SetGold(4290710000.0);
        EXPECT_EQ(Chest().OpenChance(), 2);
    }
}
