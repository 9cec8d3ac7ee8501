// RequestType, WaitRequest and WaitLogEvent: the advert throttles, counted down every frame.
#pragma once

#include <cstdint>

enum class RequestType : int32_t { Inter = 0, Reward = 1, Banner = 2 };

// The spacing of one kind's load requests and its failure back-off.
class WaitRequest {
public:
    static constexpr float DELAY_TIME = 1.0f;

    // Seconds until the next request of this kind may go out.
    float waitTime = 0.0f;
    // Load failures in a row.
    int RequestCount = 0;
    RequestType m_requestType = RequestType::Inter;

    WaitRequest() = default;
    explicit WaitRequest(RequestType type) : m_requestType(type) {}

    [[nodiscard]] bool IsReadyRequest() const { return waitTime <= 0.0f; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    // 0 s after the first failure of a run, then 1, 2, 4, 8 … s.
    void AddFailTime() {
        if (RequestCount > 0) {
            waitTime += static_cast<float>(1ull << (RequestCount - 1 < 62 ? RequestCount - 1 : 62));
        }
        RequestCount += 1;
    }
    void RemoveFailTime() {
        waitTime = 0.0f;
        RequestCount = 0;
    }
    void Step(float deltaTime) {
        if (waitTime > 0.0f) {
            waitTime -= deltaTime;
        }
    }
};

// The throttle of one kind's "not loaded" events: at most one per DELAY_TIME seconds.
class WaitLogEvent {
public:
    static constexpr float DELAY_TIME = 5.0f;

    float waitTime = 0.0f;
    RequestType m_requestType = RequestType::Inter;

    WaitLogEvent() = default;
    explicit WaitLogEvent(RequestType type) : m_requestType(type) {}

    [[nodiscard]] bool IsReadyLogEvent() const { return waitTime <= 0.0f; }
    void AddDelayTime() { waitTime += DELAY_TIME; }
    void RemoveTime() { waitTime = 0.0f; }
    void Step(float deltaTime) {
        if (waitTime > 0.0f) {
            waitTime -= deltaTime;
            if (waitTime < 0.0f) {
                waitTime = 0.0f;
            }
        }
    }
};
