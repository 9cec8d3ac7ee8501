// The game's message bus: the shared empty payload.
#include "frame/Send.hpp"

#include <cassert>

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
