// SceneComponents: registration of the level scene's template types.
#include "scene/SceneComponents.hpp"

#include "frame/ClickDataProxy.hpp"
#include "frame/PlateDropArea.hpp"

void RegisterSceneComponents(platform::ComponentRegistry& registry) {
    RegisterClickDataProxy(registry);
    RegisterPlateDropArea(registry);
}
