// RecycleProxy: the delayed return to the pool.
#include "scene/RecycleProxy.hpp"

#include "frame/ObjectPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

// Times a pooled object's stay: work() restarts the clock and activates the object, and Update()
// adds up frame time until the limit, then recycles it.
void RecycleProxy::work(float stayTime) {
    canUse = true;
    gameObject().SetActive(true);
    curTime = 0.0f;
    waitTime = stayTime;
}

void RecycleProxy::Update() {
    if (!canUse) {
        return;
    }
    curTime += platform::Time::DeltaTime();
    if (curTime >= waitTime) {
        curTime = 0.0f;
        // Disarmed before the recycle, so the object comes back idle until work() is called.
        canUse = false;
        ObjectPool::Instance().Recycle(gameObject(), false);
    }
}
