// SocialMgr: activation, the kept events and their replay.
#include "SDKBundle/Internal/SocialMgr.hpp"

#include "SDKBundle/Internal/KoLog.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/SocialNetwork.hpp"

void SocialMgr::Init() {
    platform::SocialNetwork* network = platform::SocialNetwork::Current();
    if (network == nullptr) {
        KoLog::LogE("KoSDKBundle", "No social network to initialise");
        return;
    }
    if (network->IsInitialized()) {
        network->ActivateApp();
        return;
    }
    // The network may answer after a reset of the singletons: the answer goes to the manager of then.
    network->Init([] { Instance().InitCallback(); }, [](bool shown) { Instance().OnShown(shown); });
}

void SocialMgr::InitCallback() {
    isInit = true;
    platform::SocialNetwork* network = platform::SocialNetwork::Current();
    if (network != nullptr && network->IsInitialized()) {
        network->ActivateApp();
        TrackStoredEvent();
        KoLog::Log("KoSDKBundle", "Initializing social network");
    } else {
        KoLog::LogE("KoSDKBundle", "Failed to Initialize the social network SDK");
    }
}

void SocialMgr::OnShown(bool shown) {
    platform::Time::SetTimeScale(shown ? 1.0f : 0.0f);
}

void SocialMgr::TrackEvent(std::string_view name,
                           const std::optional<SDKBundle::SocialParameters>& parameters) {
    platform::SocialNetwork* network = platform::SocialNetwork::Current();
    if (network != nullptr && network->IsInitialized()) {
        network->LogAppEvent(name, parameters);
        return;
    }
    if (parameters) {
        storedComplexEvent.emplace_back(std::string(name), *parameters);
    } else {
        storedEvent.emplace_back(name);
    }
}

void SocialMgr::TrackStoredEvent() {
    platform::SocialNetwork* network = platform::SocialNetwork::Current();
    if (network == nullptr) {
        return;
    }
    // Moved out first: sending cannot add to the lists while the network is ready, but a network that
    // drops out in between keeps the rest in order.
    std::vector<std::string> plain = std::move(storedEvent);
    storedEvent.clear();
    for (const std::string& name : plain) {
        TrackEvent(name, std::nullopt);
    }
    std::vector<std::pair<std::string, SDKBundle::SocialParameters>> complex = std::move(storedComplexEvent);
    storedComplexEvent.clear();
    for (const auto& [name, parameters] : complex) {
        TrackEvent(name, parameters);
    }
}

void SocialMgr::Reset() {
    isInit = false;
    storedEvent.clear();
    storedComplexEvent.clear();
}
