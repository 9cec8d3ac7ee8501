// SimulateCollider: sideways separation.
#include "scene/SimulateCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

// Each call shifts the object by Speed times the frame time, 0.02 units for a 0.02 s frame; on
// equal x it moves left.
void SimulateCollider::OnTriggerStay(platform::Collider& other) {
    platform::Log::Info("出发触发");
    platform::Transform& self = transform();
    const float direction = self.Position().x > other.transform().Position().x ? 1.0f : -1.0f;
    self.SetPosition(self.Position() +
                     glm::vec3(direction * Speed * platform::Time::DeltaTime(), 0.0f, 0.0f));
}
