// The game's message bus: the shared empty payload.
#include "frame/Send.hpp"

#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

BroadcastPayload& Send::EmptyPayload() {
    static BroadcastPayload empty;
    return empty;
}

void Send::SendMsg(SendType _type) {
    BroadcastPayload& empty = EmptyPayload();
    Instance().BaseSendMsg(_type, empty);
    assert(empty.empty() && "a receiver added to the shared empty payload");
    // Keep the next empty send empty even if a receiver broke the rule in a release build.
    empty.clear();
}

void Send::SendMsg(SendType _type, std::initializer_list<std::any> _objs) {
    // Held by pointer: a deeper send may grow the pool while an outer dispatch reads its payload.
    static std::vector<std::unique_ptr<BroadcastPayload>> pool;
    static std::size_t depth = 0;
    if (depth == pool.size()) {
        pool.push_back(std::make_unique<BroadcastPayload>());
    }
    BroadcastPayload& payload = *pool[depth];
    payload.assign(_objs.begin(), _objs.end());
    // A receiver's exception goes on to the sender; the pool stays usable.
    struct Level {
        BroadcastPayload& payload;
        explicit Level(BroadcastPayload& used) : payload(used) { ++depth; }
        ~Level() {
            --depth;
            payload.clear();
        }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level(payload);
    Instance().BaseSendMsg(_type, payload);
}
