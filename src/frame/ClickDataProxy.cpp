// ClickDataProxy: its template type.
#include "frame/ClickDataProxy.hpp"

#include <memory>
#include <string>

#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

// Registers a factory under TypeName: it makes a new proxy, fills both indices from the template's
// fields and hands it over as a unique_ptr.
void RegisterClickDataProxy(platform::ComponentRegistry& registry) {
    registry.Register<ClickDataProxy>(std::string(ClickDataProxy::TypeName),
                                      [](platform::TemplateFields& fields) {
                                          auto proxy = std::make_unique<ClickDataProxy>();
                                          proxy->SelfIndex = fields.Get<int>("SelfIndex", 0);
                                          // The fallbacks differ: a template with neither field
                                          // yields SelfIndex 0 and PlateIndex -1.
                                          proxy->PlateIndex = fields.Get<int>("PlateIndex", -1);
                                          return proxy;
                                      });
}
