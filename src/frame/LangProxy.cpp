// LangProxy: key choice at wake-up, re-application on LangChange, and its template type.
#include "frame/LangProxy.hpp"

#include "frame/Send.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "platform/resources/TemplateFields.hpp"
#include "platform/ui/Text.hpp"

// Keeps one text control showing its key in the current language. Awake finds the control, settles
// the key and subscribes to LangChange; each change then runs Apply again, until OnDestroy
// unsubscribes. Copying leaves m_txt and m_registered at their defaults, so a clone does its own
// lookup and subscription in its own Awake.
LangProxy::LangProxy(const LangProxy& other)
    : platform::Cloneable<LangProxy>(other),
      key(other.key),
      langKey(other.langKey),
      langValue(other.langValue),
      isDynamic(other.isDynamic) {}

LangProxy::~LangProxy() = default;

platform::Text* LangProxy::txt() const {
    return m_txt.Get();
}

void LangProxy::Awake() {
    m_txt = gameObject().GetComponent<platform::Text>();
    if (m_txt == nullptr) {
        return;
    }
    if (!isDynamic) {
        // The control's text must be read before Apply overwrites it: with an empty key, a control
        // showing "Start" gets langKey "Start".
        langKey = key.empty() ? m_txt->GetText() : key;
        Apply();
    }
    Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangProxy::OnLangChange));
    m_registered = true;
}

void LangProxy::OnDestroy() {
    // Still false when Awake found no text and returned early, so only a handler that was
    // registered is taken off the bus.
    if (m_registered) {
        Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangProxy::OnLangChange));
        m_registered = false;
    }
}

void LangProxy::OnLangChange(BroadcastPayload& objs) {
    (void)objs;
    Apply();
}

void LangProxy::Apply() {
    platform::Text* text = txt();
    if (text == nullptr) {
        return;
    }
    // Copies: the setters write these fields back.
    std::string shownKey = langKey;
    if (langValue && !langValue->empty()) {
        std::vector<std::string> arguments = *langValue;
        Util::SetTextFormat(text, shownKey, arguments);
    } else {
        Util::SetText(text, shownKey);
    }
}

void RegisterLangProxy(platform::ComponentRegistry& registry) {
    registry.Register<LangProxy>(std::string(LangProxy::TypeName), [](platform::TemplateFields& fields) {
        auto proxy = std::make_unique<LangProxy>();
        proxy->key = fields.Get<std::string>("key", std::string());
        return proxy;
    });
}
