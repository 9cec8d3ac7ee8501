// RecycleProxy: returns its object to the object pool a while after work() starts it.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

#include <string_view>

// Template type "RecycleProxy" (field "waitTime", seconds, 1.5 by default). Idle until work() is called.
class RecycleProxy : public platform::Cloneable<RecycleProxy> {
public:
    static constexpr std::string_view TypeName = "RecycleProxy";
    float curTime = 0.0f;
    bool canUse = false;
    float waitTime = 1.5f;

    // Activates the object; it returns to the pool on the first frame at or after stayTime seconds.
    void work(float stayTime);

protected:
    void Update() override;
};
