// LangProxy: the language link of one text control: which key it shows, with which arguments, re-applied
// whenever the language changes.
#pragma once

#include "frame/BroadcastCallBack.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComponentRegistry;
class Text;
}  // namespace platform

// Sits on the object of a Text. A template may give it a key ("key"); without one the text the control
// shows when the proxy wakes is taken as the key. Util::SetText / SetTextFormat put a proxy on any text
// they write and mark it dynamic, so that code-set keys are not replaced by the template's.
//
// Template type "LangProxy": {"key": ""} (optional).
class LangProxy : public platform::Cloneable<LangProxy> {
public:
    static constexpr std::string_view TypeName = "LangProxy";

    // The key authored on the template.
    std::string key;
    // The key shown now.
    std::string langKey;
    // Its format arguments ("{0}", "{1}", ...), when it was set with some.
    std::optional<std::vector<std::string>> langValue;
    // The key was set by code.
    bool isDynamic = false;

    LangProxy() = default;
    // Copies the settings (keys, arguments, dynamic flag); the text control is looked up again.
    LangProxy(const LangProxy& other);
    ~LangProxy() override;

    // The text control on the same object; nullptr before Awake, without one, or once it was freed.
    [[nodiscard]] platform::Text* txt() const;

    // The LangChange handler: writes the text again in the current language (nothing without a text).
    void OnLangChange(BroadcastPayload& objs);

protected:
    // Finds the text; a proxy that is not dynamic takes its key and writes the text; then it listens for
    // LangChange.
    void Awake() override;
    // Stops listening (the bus must not call a freed proxy).
    void OnDestroy() override;

private:
    void Apply();

    platform::Watched<platform::Text> m_txt;
    bool m_registered = false;
};

void RegisterLangProxy(platform::ComponentRegistry& registry);
