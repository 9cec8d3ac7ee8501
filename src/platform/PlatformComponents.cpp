#include "platform/PlatformComponents.hpp"

#include "platform/animation/AnimationRegistry.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/UiComponents.hpp"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    RegisterCameraComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterUiComponents(registry);
}

}  // namespace platform
