/*
 * Passes one registry to six engine modules in turn, cameras first and audio last, and each adds
 * its own component types; a module left out of this list registers nothing through it.
 */
#include "platform/PlatformComponents.hpp"

#include "platform/animation/AnimationRegistry.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/RenderComponents.hpp"
#include "platform/ui/UiComponents.hpp"

namespace platform {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    RegisterCameraComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterUiComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAudioComponents(registry);
}

}  // namespace platform
