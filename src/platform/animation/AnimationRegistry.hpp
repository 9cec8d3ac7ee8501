// The template types of the animation folder.
#pragma once

namespace platform {

class ComponentRegistry;

// Registers "Animator" and "ParticleSystem" (formats at Animator, ParseAnimatorController and
// ParticleSystem).
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace platform
