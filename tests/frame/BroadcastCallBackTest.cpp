// Receiver identity and invocation of the bus callable.
#include "frame/BroadcastCallBack.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The call journal is global because the free functions have no object to write to. It keeps its
// content between tests, so a test that reads it clears it first.
std::vector<std::string> g_calls;

struct Base {
    virtual ~Base() = default;
    void OnBase(BroadcastPayload&) { g_calls.push_back("Base::OnBase"); }
    virtual void OnVirtual(BroadcastPayload&) { g_calls.push_back("Base::OnVirtual"); }
};

struct Second {
    int padding = 0;  // gives Second its own address inside Receiver
    void OnSecond(BroadcastPayload&) { g_calls.push_back("Second::OnSecond"); }
};

// Base comes first and Second after it, so converting a Receiver pointer to Second changes the
// address. Equality has to hold across that conversion.
struct Receiver : Base, Second {
    void OnA(BroadcastPayload& objs) { g_calls.push_back("OnA:" + std::to_string(objs.size())); }
    void OnB(BroadcastPayload&) { g_calls.push_back("OnB"); }
    // Covers a const method with a const payload. It throws if the payload is empty or its first
    // value is not an int.
    void OnReadOnly(const BroadcastPayload& objs) const {
        g_calls.push_back("OnReadOnly:" + std::to_string(std::any_cast<int>(objs.at(0))));
    }
    void OnVirtual(BroadcastPayload&) override { g_calls.push_back("Receiver::OnVirtual"); }
};

void FreeA(BroadcastPayload&) {
    g_calls.push_back("FreeA");
}
void FreeB(const BroadcastPayload&) {
    g_calls.push_back("FreeB");
}

}  // namespace

TEST(BroadcastCallBack, EqualOnlyForSameObjectAndSameMethod) {
    Receiver a;
    Receiver b;
    struct Case {
        const char* name;
        BroadcastCallBack lhs;
        BroadcastCallBack rhs;
        bool equal;
    };
    // Identity is the pair of object and method, whichever pointer type the object was named
    // through. A free function has no object, so it never equals a member callback here.
    const Case cases[] = {
        {"same object, same method", {&a, &Receiver::OnA}, {&a, &Receiver::OnA}, true},
        {"same method, other object", {&a, &Receiver::OnA}, {&b, &Receiver::OnA}, false},
        {"same object, other method", {&a, &Receiver::OnA}, {&a, &Receiver::OnB}, false},
        {"const method", {&a, &Receiver::OnReadOnly}, {&a, &Receiver::OnReadOnly}, true},
        {"virtual method", {&a, &Base::OnVirtual}, {&a, &Base::OnVirtual}, true},
        {"two virtual slots", {&a, &Base::OnVirtual}, {&a, &Base::OnBase}, false},
        {"derived and base pointer to one object",
         {&a, &Base::OnBase},
         {static_cast<Base*>(&a), &Base::OnBase},
         true},
        {"second base, derived and base pointer",
         {&a, &Second::OnSecond},
         {static_cast<Second*>(&a), &Second::OnSecond},
         true},
        {"same free function", FreeA, FreeA, true},
        {"other free function", FreeA, FreeB, false},
        {"free function and member", FreeA, {&a, &Receiver::OnA}, false},
    };
    // Each pair is compared both ways round, since equality must be symmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(c.lhs == c.rhs, c.equal) << c.name;
        EXPECT_EQ(c.rhs == c.lhs, c.equal) << c.name;
    }
}

TEST(BroadcastCallBack, CallsTheBoundMethodOnTheBoundObject) {
    Receiver a;
    // One int in the payload explains the expected texts: OnA reports the size, 1, and OnReadOnly
    // the value, 5.
    BroadcastPayload objs{std::any(5)};
    g_calls.clear();
    BroadcastCallBack(&a, &Receiver::OnA)(objs);
    BroadcastCallBack(&a, &Receiver::OnReadOnly)(objs);
    BroadcastCallBack(&a, &Base::OnVirtual)(objs);  // virtual: the override runs
    BroadcastCallBack(&a, &Second::OnSecond)(objs);
    BroadcastCallBack{FreeA}(objs);
    BroadcastCallBack{FreeB}(objs);
    // Comparing the whole list also checks that each call ran once and in order.
    const std::vector<std::string> expected = {
        "OnA:1", "OnReadOnly:5", "Receiver::OnVirtual", "Second::OnSecond", "FreeA", "FreeB"};
    EXPECT_EQ(g_calls, expected);
}
