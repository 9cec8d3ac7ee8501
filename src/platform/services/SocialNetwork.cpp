// SocialNetwork: the current service and the local one.
#include "platform/services/SocialNetwork.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Watched.hpp"
#include "platform/services/AnalyticsSink.hpp"

namespace platform {

namespace {

// Chooses the social network in use and provides a local one that turns app events into analytics
// sink lines. Current tries the installed network, then the live component, then creates one, and
// gives null without a scene. Init only stores its callbacks; the next Update settles the
// initialized flag and answers. Events are recorded whether or not Init has run.
SocialNetwork* s_installed = nullptr;
Watched<LocalSocialNetwork> s_local;

}  // namespace

SocialNetwork* SocialNetwork::Current() {
    if (s_installed != nullptr) {
        return s_installed;
    }
    if (LocalSocialNetwork* local = s_local.Live()) {
        return local;
    }
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    GameObject& object = scene->CreateObject("LocalSocialNetwork");
    object.SetKeepAcrossLoads(true);
    return &object.AddComponent<LocalSocialNetwork>();
}

void SocialNetwork::Install(SocialNetwork* network) {
    s_installed = network;
}

void LocalSocialNetwork::Awake() {
    s_local = this;
}

void LocalSocialNetwork::OnDestroy() {
    if (s_local.Address() == this) {
        s_local.Reset();
    }
}

void LocalSocialNetwork::Init(std::function<void()> onInit, std::function<void(bool shown)> onShown) {
    m_onShown = std::move(onShown);
    // Update takes an empty function for nothing pending, so without the no-op an Init with no
    // callback would never set m_initialized.
    m_pendingInit = onInit ? std::move(onInit) : [] {};
}

void LocalSocialNetwork::Update() {
    if (!m_pendingInit) {
        return;
    }
    // Set before the answer runs, so onInit can ask IsInitialized. A failed repeat turns an
    // earlier success back to false.
    m_initialized = !failInit;
    // Moved out first: the answer may start another initialisation.
    std::function<void()> answer = std::move(m_pendingInit);
    m_pendingInit = nullptr;
    answer();
}

void LocalSocialNetwork::ActivateApp() {
    AnalyticsSink::Record(AnalyticsSink::Service::Social, AnalyticsSink::Kind::App, "activate_app");
}

void LocalSocialNetwork::LogAppEvent(std::string_view name, const std::optional<Parameters>& parameters) {
    std::string event(name);
    // Missing and empty parameters both leave the bare name; "buy" with id=7 and n=2 becomes
    // "buy?id=7&n=2".
    if (parameters && !parameters->empty()) {
        char separator = '?';
        for (const auto& [key, value] : *parameters) {
            event += separator;
            event += key;
            event += '=';
            event += value;
            separator = '&';
        }
    }
    AnalyticsSink::Record(AnalyticsSink::Service::Social, AnalyticsSink::Kind::App, event);
}

}  // namespace platform
