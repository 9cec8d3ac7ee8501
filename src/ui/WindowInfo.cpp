// WindowInfo: its template type.
#include "ui/WindowInfo.hpp"

#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"

namespace {

// Serves both the opening and the closing animation, so the two fields accept the same names. A
// new OpenAnimType value needs an entry here before templates can use it. None is the default
// passed for both.
OpenAnimType ReadAnim(platform::TemplateFields& fields, std::string_view key) {
    return fields.Enum<OpenAnimType>(key,
                                     {{"None", OpenAnimType::None},
                                      {"Position", OpenAnimType::Position},
                                      {"Scale", OpenAnimType::Scale},
                                      {"Alpha", OpenAnimType::Alpha},
                                      {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha},
                                      {"Custom", OpenAnimType::Custom}},
                                     OpenAnimType::None);
}

}  // namespace

// Each call of the reader builds a fresh WindowInfo and hands its ownership to the caller.
void RegisterWindowInfo(platform::ComponentRegistry& registry) {
    registry.Register<WindowInfo>("WindowInfo", [](platform::TemplateFields& fields) {
        auto info = std::make_unique<WindowInfo>();
        info->windowType = fields.Enum<WindowType>("windowType",
                                                   {{"Normal", WindowType::Normal},
                                                    {"Modal", WindowType::Modal},
                                                    {"Tips", WindowType::Tips},
                                                    {"System", WindowType::System}},
                                                   WindowType::Normal);
        info->openAnimType = ReadAnim(fields, "openAnimType");
        info->closeAnimType = ReadAnim(fields, "closeAnimType");
        // The member's own initial value is passed as the default, so the default time is kept in
        // one place, the class; defaultPos and openPos work the same way.
        info->animTime = fields.Get<float>("animTime", info->animTime);
        // Zero is accepted; a value such as -0.5 is reported under the field's name.
        if (info->animTime < 0.0f) {
            fields.Error("animTime", "must not be negative");
        }
        info->closeOnEmpty = fields.Get<bool>("closeOnEmpty", false);
        info->mask = fields.Get<bool>("mask", false);
        info->defaultPos = fields.Get<glm::vec3>("defaultPos", info->defaultPos);
        info->openPos = fields.Get<glm::vec3>("openPos", info->openPos);
        info->group = fields.Get<int>("group", 0);
        return info;
    });
}
