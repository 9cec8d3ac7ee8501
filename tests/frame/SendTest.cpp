// Registration, unregistration and dispatch rules of the bus, on a private bus and on the game's Send.
#include "frame/Send.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Exercises a broadcast bus through its own member calls and then through the static calls the
// game uses. BusTest repeats its cases for three keys: receivers write their names to one shared
// journal, and the cases compare that journal with the expected call order. A receiver's optional
// step runs inside the send, which is how cases change the list, throw, send again or edit the
// payload halfway through. SendTest works on the process-wide bus, so its callbacks have to come
// off again after each test.
enum class TestKey : int32_t { A = 1, B = 2, Unused = 3, Far = 5000, Negative = -3 };

// A private bus, so these tests never see the game's receivers. Constructed per test, not through Instance().
struct TestBus : BaseSend<TestKey, TestBus> {};

// Counts its calls, writes its name to a shared journal and runs an optional extra step inside the call.
struct Receiver {
    // Has to be set before the first call, because both methods write through it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    int calls = 0;
    // Runs after the call is counted and the name is journalled, so a receiver that throws here
    // still shows up in the journal.
    std::function<void(BroadcastPayload&)> during;

    void OnMsg(BroadcastPayload& objs) {
        ++calls;
        journal->push_back(name);
        if (during) {
            during(objs);
        }
    }
    // A second method with the same signature, used to give one object two different callbacks. It
    // does not run the extra step.
    void OnOther(BroadcastPayload&) {
        ++calls;
        journal->push_back(name + ".other");
    }
    // Builds a new callback object on each call. Unregistering with it therefore works only
    // because callbacks are matched by object and method, not by being the same instance.
    BroadcastCallBack Callback() { return BroadcastCallBack(this, &Receiver::OnMsg); }
};

// Keys come from the test parameter, so each case is run once per key on a new bus, journal and
// receiver list.
class BusTest : public ::testing::TestWithParam<TestKey> {
protected:
    // Each receiver has its own heap block, so the returned reference and the pointer inside its
    // callback stay valid when the vector grows.
    Receiver& Make(const std::string& name) {
        auto& r = receivers.emplace_back(std::make_unique<Receiver>());
        r->journal = &journal;
        r->name = name;
        return *r;
    }
    void Register(Receiver& r) { bus.BaseRegisterMsg(Key(), r.Callback()); }
    // Takes the payload by value, so what receivers change in it is lost to the caller. A case
    // that wants to see those changes sends on the bus directly.
    void Dispatch(BroadcastPayload objs = {}) { bus.BaseSendMsg(Key(), objs); }
    TestKey Key() const { return GetParam(); }

    TestBus bus;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Receiver>> receivers;
};

}  // namespace

// Dense (small enum values) and hashed (large or negative values) keys follow the same rules.
INSTANTIATE_TEST_SUITE_P(Keys, BusTest, ::testing::Values(TestKey::A, TestKey::Far, TestKey::Negative),
                         [](const ::testing::TestParamInfo<TestKey>& key) {
                             // Test names may hold only letters, digits and underscores, so a
                             // value such as -3 is given a word instead of its number.
                             switch (key.param) {
                                 case TestKey::A:
                                     return std::string("Small");
                                 case TestKey::Far:
                                     return std::string("Large");
                                 default:
                                     return std::string("Negative");
                             }
                         });

TEST_P(BusTest, CallsReceiversInRegistrationOrderAndEachOnce) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Register(a);
    Register(b);
    Register(a);                                                            // already there: not added again
    bus.BaseRegisterMsg(Key(), BroadcastCallBack(&a, &Receiver::OnOther));  // other method: a second receiver
    Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a.other"}));
    // One call through OnMsg and one through OnOther; the repeated registration of OnMsg added
    // nothing.
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
}

TEST_P(BusTest, SameMethodOnTwoObjectsIsTwoReceivers) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Register(a);
    Register(b);
    // Both entries name the same method, so only the object tells them apart. Matching on the
    // method alone could remove b as well.
    bus.BaseUnregisterMsg(Key(), a.Callback());
    Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
}

TEST_P(BusTest, UnregisterOfUnknownReceiverOrKindDoesNothing) {
    Receiver& a = Make("a");
    Receiver& stranger = Make("stranger");
    bus.BaseUnregisterMsg(Key(), a.Callback());  // no list yet
    // Unregistering under a key without a list must not create one.
    EXPECT_EQ(bus.broadcastTable.Find(Key()), nullptr);
    Register(a);
    bus.BaseUnregisterMsg(Key(), stranger.Callback());
    // The object matches the registered entry but the method does not, so the entry has to stay.
    bus.BaseUnregisterMsg(Key(), BroadcastCallBack(&a, &Receiver::OnOther));
    bus.BaseUnregisterMsg(TestKey::Unused, a.Callback());
    Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_P(BusTest, ListStaysWhenItRunsEmpty) {
    Receiver& a = Make("a");
    Register(a);
    // Kept to compare addresses later: the list must be the same one after its last receiver has
    // left, not erased and made anew.
    auto* list = bus.broadcastTable.Find(Key());
    ASSERT_NE(list, nullptr);
    bus.BaseUnregisterMsg(Key(), a.Callback());
    EXPECT_EQ(bus.broadcastTable.Find(Key()), list);
    EXPECT_TRUE(list->empty());
    Dispatch();
    EXPECT_TRUE(journal.empty());
}

TEST_P(BusTest, SendingAKindNobodyRegisteredDoesNothing) {
    Receiver& a = Make("a");
    // B is none of the three parameter keys, so the send below meets a bus that has a receiver,
    // but under another key.
    bus.BaseRegisterMsg(TestKey::B, a.Callback());
    Dispatch();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(bus.broadcastTable.Find(Key()), nullptr);  // sending creates no list
}

TEST_P(BusTest, ReceiverRegisteredDuringDispatchIsCalledInIt) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Receiver& late = Make("late");
    // late joins at index 2 while index 0 is still running. It is reached in the same send, so the
    // end of the walk cannot be fixed when the send starts, and the list may grow under it.
    a.during = [&](BroadcastPayload&) { Register(late); };
    Register(a);
    Register(b);
    Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "late"}));
}

TEST_P(BusTest, SelfUnregisterSkipsOnlyTheNextReceiverThisTime) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Receiver& c = Make("c");
    a.during = [&](BroadcastPayload&) { bus.BaseUnregisterMsg(Key(), a.Callback()); };
    Register(a);
    Register(b);
    Register(c);
    Dispatch();  // b slides into a's index and is stepped over
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    journal.clear();
    Dispatch();
    // Nothing leaves the list during this send, so b, stepped over last time, gets its call.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c"}));
}

TEST_P(BusTest, ThrowingReceiverEndsDispatchAndReachesSender) {
    Receiver& a = Make("a");
    Receiver& thrower = Make("thrower");
    Receiver& c = Make("c");
    thrower.during = [](BroadcastPayload&) { throw std::runtime_error("receiver failed"); };
    Register(a);
    Register(thrower);
    Register(c);
    // thrower journals its name before it throws, so it appears below while c, which comes after
    // it, does not.
    EXPECT_THROW(Dispatch(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "thrower"}));
    thrower.during = nullptr;
    journal.clear();
    Dispatch();  // the failure left the list as it was
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "thrower", "c"}));
}

TEST_P(BusTest, BadPayloadReadReachesSender) {
    Receiver& reader = Make("reader");
    Receiver& after = Make("after");
    // Two different failures can come from this line: at() throws when the index is past the end,
    // and any_cast throws when the stored type is not int32_t.
    reader.during = [](BroadcastPayload& objs) { (void)std::any_cast<int32_t>(objs.at(0)); };
    Register(reader);
    Register(after);
    EXPECT_THROW(Dispatch({std::any(1.5)}), std::bad_any_cast);         // wrong type
    // The value 1 would fit an int32_t, but any_cast converts nothing.
    EXPECT_THROW(Dispatch({std::any(int64_t{1})}), std::bad_any_cast);  // types are exact
    EXPECT_THROW(Dispatch({}), std::out_of_range);                      // past the end
    // The three failed sends all ended at reader. Only the good payload below gets past it.
    EXPECT_EQ(after.calls, 0);
    Dispatch({std::any(int32_t{1})});
    EXPECT_EQ(after.calls, 1);
}

TEST_P(BusTest, ReceiversShareOnePayloadObject) {
    Receiver& first = Make("first");
    Receiver& second = Make("second");
    first.during = [](BroadcastPayload& objs) {
        // The reference form of any_cast edits the stored value in place, so 5 becomes 15 for
        // everyone after this receiver.
        std::any_cast<int32_t&>(objs.at(0)) += 10;
        // Growing the vector may move its entries, so a reference taken into it before this line
        // must not be used after it.
        objs.emplace_back(std::string("note"));
    };
    int32_t seen = 0;
    std::string note;
    second.during = [&](BroadcastPayload& objs) {
        seen = std::any_cast<int32_t>(objs.at(0));
        note = std::any_cast<std::string>(objs.at(1));
    };
    Register(first);
    Register(second);
    // A named payload sent on the bus itself, since Dispatch would hand the receivers a copy and
    // the last check would still see 5.
    BroadcastPayload objs{std::any(int32_t{5})};
    bus.BaseSendMsg(Key(), objs);
    EXPECT_EQ(seen, 15);
    EXPECT_EQ(note, "note");
    EXPECT_EQ(std::any_cast<int32_t>(objs.at(0)), 15);  // the sender sees the changes too
}

TEST_P(BusTest, SendFromReceiverCompletesBeforeTheNextReceiver) {
    Receiver& a = Make("a");
    Receiver& b = Make("b");
    Receiver& inner = Make("inner");
    bus.BaseRegisterMsg(TestKey::B, inner.Callback());
    // The nested send uses B, which has its own list holding only inner, so it cannot come back to
    // a and recurse.
    a.during = [&](BroadcastPayload&) {
        BroadcastPayload none;
        bus.BaseSendMsg(TestKey::B, none);
    };
    Register(a);
    Register(b);
    Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "inner", "b"}));
}

TEST(BaseSend, AnyHashableKeyType) {
    // The key is a string here, which shows that the bus does not depend on enum keys. The
    // literals below convert to std::string on each call.
    struct NamedBus : BaseSend<std::string, NamedBus> {};
    NamedBus bus;
    std::vector<std::string> journal;
    Receiver a;
    Receiver b;
    a.journal = b.journal = &journal;
    a.name = "a";
    b.name = "b";
    bus.BaseRegisterMsg("gold", a.Callback());
    bus.BaseRegisterMsg("gold", b.Callback());
    bus.BaseRegisterMsg("gold", a.Callback());
    // Registered under another key, so it must not give b a second call when "gold" is sent.
    bus.BaseRegisterMsg("lang", b.Callback());
    BroadcastPayload none;
    bus.BaseSendMsg("gold", none);
    bus.BaseSendMsg("unknown", none);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

namespace {

// Receivers on the game's bus; unregistered after every test because the bus lives for the whole process.
class SendTest : public ::testing::Test {
protected:
    // The callbacks hold a pointer to this fixture, which dies after the test, so an entry left
    // behind would be called on a dead object by a later send. Both kinds are removed whichever
    // the test used, because unregistering an unknown callback does nothing.
    void TearDown() override {
        Send::UnregisterMsg(SendType::Reorder, BroadcastCallBack(this, &SendTest::OnMsg));
        Send::UnregisterMsg(SendType::AddFruit, BroadcastCallBack(this, &SendTest::OnMsg));
    }

public:
    // Public because test bodies are derived classes, which may not form &SendTest::OnMsg from a
    // protected member. Addresses are kept only for comparison, and an entry that is not an
    // int32_t makes the cast throw out to the sender.
    void OnMsg(BroadcastPayload& objs) {
        payloads.push_back(&objs);
        sizes.push_back(objs.size());
        for (auto& obj : objs) {
            values.push_back(std::any_cast<int32_t>(obj));
        }
    }
    std::vector<const BroadcastPayload*> payloads;
    std::vector<std::size_t> sizes;
    std::vector<int32_t> values;
};

}  // namespace

TEST_F(SendTest, StaticOperationsUseTheOneBus) {
    Send::RegisterMsg(SendType::AddFruit, BroadcastCallBack(this, &SendTest::OnMsg));
    EXPECT_NE(Send::Instance().broadcastTable.Find(SendType::AddFruit), nullptr);
    Send::SendMsg(SendType::AddFruit, {std::any(int32_t{3}), std::any(int32_t{1}), std::any(int32_t{7})});
    BroadcastPayload objs{std::any(int32_t{4}), std::any(int32_t{2}), std::any(int32_t{9})};
    Send::SendMsg(SendType::AddFruit, objs);
    // The receiver saw the sender's own object, so a named payload is passed on without a copy.
    EXPECT_EQ(payloads.back(), &objs);
    Send::UnregisterMsg(SendType::AddFruit, BroadcastCallBack(this, &SendTest::OnMsg));
    // Sent after unregistering: the six values below come from the first two sends, and this one
    // adds none.
    Send::SendMsg(SendType::AddFruit, objs);
    EXPECT_EQ(values, (std::vector<int32_t>{3, 1, 7, 4, 2, 9}));
}

TEST_F(SendTest, KindsWithoutPayloadShareOneEmptyPayload) {
    Send::RegisterMsg(SendType::Reorder, BroadcastCallBack(this, &SendTest::OnMsg));
    Send::SendMsg(SendType::Reorder);
    Send::SendMsg(SendType::Reorder);
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0], &Send::EmptyPayload());
    EXPECT_EQ(payloads[1], &Send::EmptyPayload());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 0}));
}

// A payload built in the call is reused from send to send, and a send from inside a receiver gets a
// payload of its own: the outer receivers still read theirs afterwards.
TEST_F(SendTest, PayloadsBuiltInTheCallAreReusedAndNestedSendsKeepTheirOwn) {
    std::vector<int32_t> outerAfterInner;
    struct Nester {
        SendTest* test;
        std::vector<int32_t>* after;
        void OnAdd(BroadcastPayload& objs) {
            // The inner send comes back to this method with 2 as its first value, and this check
            // stops it there instead of nesting again.
            if (std::any_cast<int32_t>(objs.at(0)) == 1) {
                Send::SendMsg(SendType::AddFruit, {std::any(int32_t{2}), std::any(int32_t{20})});
                // Read only after the inner send has returned. It must still be 10; a 20 would
                // mean the inner send had written over the outer payload.
                after->push_back(std::any_cast<int32_t>(objs.at(1)));
            }
        }
    } nester{this, &outerAfterInner};
    // Registered before the fixture's own callback, so the inner send has reached OnMsg before the
    // outer payload does.
    Send::RegisterMsg(SendType::AddFruit, BroadcastCallBack(&nester, &Nester::OnAdd));
    Send::RegisterMsg(SendType::AddFruit, BroadcastCallBack(this, &SendTest::OnMsg));
    Send::SendMsg(SendType::AddFruit, {std::any(int32_t{1}), std::any(int32_t{10})});
    Send::SendMsg(SendType::AddFruit, {std::any(int32_t{3}), std::any(int32_t{30})});
    // nester is a local of this test and TearDown does not know its callback, so it has to be
    // removed here.
    Send::UnregisterMsg(SendType::AddFruit, BroadcastCallBack(&nester, &Nester::OnAdd));
    // Inner send first (it ran inside the nester), then the outer one, then the next send.
    EXPECT_EQ(values, (std::vector<int32_t>{2, 20, 1, 10, 3, 30}));
    EXPECT_EQ(outerAfterInner, (std::vector<int32_t>{10}));
    ASSERT_EQ(payloads.size(), 3u);
    // Index 0 is the inner send, 1 the outer send around it and 2 the later one. The inner payload
    // is a separate object, while the later send gets the outer one's object again.
    EXPECT_NE(payloads[0], payloads[1]);
    EXPECT_EQ(payloads[1], payloads[2]);
}

TEST(SendType, ValuesRunFromOneToThirtySeven) {
    const std::pair<SendType, int32_t> anchors[] = {
        {SendType::TimeUpdate, 1},       {SendType::GoldChange, 6},     {SendType::LangChange, 17},
        {SendType::PlayerClickDown, 21}, {SendType::PlayerClickUp, 22}, {SendType::RemoveFruit, 23},
        {SendType::AddFruit, 24},        {SendType::FruitBoxStart, 27}, {SendType::PlateLockChange, 31},
        {SendType::Victory, 33},         {SendType::CarFruitMove, 35},  {SendType::Reorder, 37},
    };
    // Only the kinds in the table are compared, the first (1) and the last (37) among them.
    for (const auto& [type, value] : anchors) {
        EXPECT_EQ(static_cast<int32_t>(type), value);
    }
}
