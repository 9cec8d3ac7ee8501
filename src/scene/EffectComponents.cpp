// EffectComponents: registration of the effect components.
#include "scene/EffectComponents.hpp"

#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "scene/RecycleProxy.hpp"
#include "scene/RotateProxy.hpp"
#include "scene/SimulateCollider.hpp"
#include "scene/UiFlyProxy.hpp"

#include <memory>
#include <string>

// Ties each effect component's type name to the way a template creates it. UiFlyProxy and
// SimulateCollider are registered by name alone, while RecycleProxy and RotateProxy get a factory
// that builds the component and fills one value from the template's fields.
void RegisterEffectComponents(platform::ComponentRegistry& registry) {
    registry.Register<UiFlyProxy>(std::string(UiFlyProxy::TypeName));
    registry.Register<RecycleProxy>(std::string(RecycleProxy::TypeName),
                                    [](platform::TemplateFields& fields) {
                                        auto proxy = std::make_unique<RecycleProxy>();
                                        // The component's own default is passed as the fallback,
                                        // so a template without this field keeps it.
                                        proxy->waitTime = fields.Get<float>("waitTime", proxy->waitTime);
                                        return proxy;
                                    });
    registry.Register<RotateProxy>(std::string(RotateProxy::TypeName), [](platform::TemplateFields& fields) {
        auto proxy = std::make_unique<RotateProxy>();
        proxy->speed = fields.Get<glm::vec3>("speed", proxy->speed);
        return proxy;
    });
    registry.Register<SimulateCollider>(std::string(SimulateCollider::TypeName));
}
