// SceneComponents: registration of the level scene's template types.
#include "scene/SceneComponents.hpp"

#include "frame/ClickDataProxy.hpp"

void RegisterSceneComponents(platform::ComponentRegistry& registry) {
    RegisterClickDataProxy(registry);
}
