// SocialMgr: the social network reporting: activation, app events, and the events kept until the
// network has answered its initialisation.
#pragma once

#include "SDKBundle/SDKBundle.hpp"
#include "frame/Singleton.hpp"

#include <string>
#include <utility>
#include <vector>

class SocialMgr : public Singleton<SocialMgr> {
public:
    // The social network has answered its initialisation (successfully or not).
    bool isInit = false;
    // Events raised before the network was ready, in order: without parameters, and with them.
    std::vector<std::string> storedEvent;
    std::vector<std::pair<std::string, SDKBundle::SocialParameters>> storedComplexEvent;

    // Reports an activation when the network is ready; otherwise starts it.
    void Init();
    // The network's answer to its initialisation.
    void InitCallback();
    // The network shows (true) or hides (false) the game: game time runs only while it is shown.
    void OnShown(bool shown);
    // Sends the event when the network is ready, otherwise keeps it.
    void TrackEvent(std::string_view name, const std::optional<SDKBundle::SocialParameters>& parameters);
    // Sends the kept events (those without parameters first) and forgets them.
    void TrackStoredEvent();

    // A new bundle start: nothing answered, nothing kept.
    void Reset();

private:
    friend class Singleton<SocialMgr>;
    SocialMgr() = default;
};
