// One bus receiver: an object bound to a member function (or a free function), called with the payload.
#pragma once

#include <any>
#include <cassert>
#include <concepts>
#include <cstring>
#include <type_traits>
#include <vector>

// A message's payload: boxed values read by position, e.g. std::any_cast<int32_t>(objs.at(0)).
// Every receiver of one send gets the same object, in registration order.
using BroadcastPayload = std::vector<std::any>;

// Small, trivially copyable and allocation-free. Two callbacks are equal when they call the same method on
// the same object (or the same free function); registering and unregistering rely on that.
// The bound object must stay alive while it is registered: unregister before it dies.
class BroadcastCallBack {
public:
    // BroadcastCallBack(this, &MainWindow::OnGoldChange). The method takes BroadcastPayload& (or const&);
    // it may belong to a base class of the object's type.
    template <typename C, typename M, typename = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    BroadcastCallBack(C* obj, M method) {
        using K = typename decltype(OwnerOf(method))::type;
        static_assert(std::derived_from<C, K>,
                      "the method must belong to the object's class or a base of it");
        static_assert(std::is_invocable_v<M, K*, BroadcastPayload&>,
                      "a receiver takes (BroadcastPayload&) or (const BroadcastPayload&)");
        static_assert(sizeof(M) <= sizeof(m_target) && std::is_trivially_copyable_v<M>);
        assert(obj != nullptr && method != nullptr && "bind a receiver to a live object and a method");
        // Identity is the subobject the method runs on, so a base and a derived pointer to one object match.
        m_obj = static_cast<void*>(static_cast<K*>(obj));
        m_invoke = &InvokeMember<K, M>;
        std::memcpy(m_target, &method, sizeof(M));
    }

    // A free or static function receiver.
    BroadcastCallBack(void (*function)(BroadcastPayload&)) { Bind(function); }
    BroadcastCallBack(void (*function)(const BroadcastPayload&)) { Bind(function); }

    void operator()(BroadcastPayload& objs) const { m_invoke(m_obj, m_target, objs); }

    friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
        return a.m_obj == b.m_obj && a.m_invoke == b.m_invoke &&
               std::memcmp(a.m_target, b.m_target, sizeof(m_target)) == 0;
    }

    // The bound object (nullptr for a free function).
    void* Target() const { return m_obj; }

private:
    using Invoker = void (*)(void* obj, const unsigned char* target, BroadcastPayload& objs);

    template <typename R, typename K>
    static std::type_identity<K> OwnerOf(R K::*);

    // The method pointer is copied out before the call, so the callback itself may be destroyed by the
    // receiver (e.g. by unregistering) without harm.
    template <typename K, typename M>
    static void InvokeMember(void* obj, const unsigned char* target, BroadcastPayload& objs) {
        M method;
        std::memcpy(&method, target, sizeof(M));
        (static_cast<K*>(obj)->*method)(objs);
    }

    template <typename F>
    static void InvokeFree(void*, const unsigned char* target, BroadcastPayload& objs) {
        F function;
        std::memcpy(&function, target, sizeof(F));
        function(objs);
    }

    template <typename F>
    void Bind(F function) {
        assert(function != nullptr && "bind a receiver to a function");
        m_invoke = &InvokeFree<F>;
        std::memcpy(m_target, &function, sizeof(F));
    }

    void* m_obj = nullptr;
    Invoker m_invoke = nullptr;
    // Room for a member function pointer (two words on the Itanium ABI); unused bytes stay zero so that
    // equality can compare the bytes.
    alignas(void*) unsigned char m_target[2 * sizeof(void*)] = {};
};
