// RotateProxy: the spin.
#include "scene/RotateProxy.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"

// Turns the object by speed times frame time, multiplied on the right so the axes stay local.
void RotateProxy::Update() {
    platform::Transform& tr = transform();
    tr.SetLocalRotation(tr.LocalRotation() *
                        platform::Transform::EulerToQuat(speed * platform::Time::DeltaTime()));
}
