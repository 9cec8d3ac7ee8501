// ScriptedAdNetwork: an advert network a test drives by hand: it records every load and answers only
// when told, with an advert or an error; its adverts show, fail, pay and close on command.
#pragma once

#include "platform/services/AdNetwork.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ScriptedAdvert final : public platform::Advert {
public:
    ScriptedAdvert(platform::AdFormat format, std::string placement)
        : m_format(format), m_placement(std::move(placement)) {}

    [[nodiscard]] platform::AdFormat Format() const override { return m_format; }
    [[nodiscard]] const std::string& PlacementId() const override { return m_placement; }
    [[nodiscard]] bool CanShow() const override { return !shown && !destroyed; }
    void Show(std::function<void()> onReward) override {
        ++showCalls;
        if (failShow) {
            if (OnFailedToShow) {
                OnFailedToShow("scripted show failure");
            }
            return;
        }
        shown = true;
        reward = std::move(onReward);
        if (OnOpened) {
            OnOpened();
        }
    }
    void Destroy() override { destroyed = true; }

    // The player watched it through (reward first, then the close) or left early (close only).
    void Finish(bool watched) {
        if (watched && reward) {
            reward();
        }
        reward = nullptr;
        if (OnClosed) {
            OnClosed();
        }
    }

    bool failShow = false;
    bool shown = false;
    bool destroyed = false;
    int showCalls = 0;
    std::function<void()> reward;

private:
    platform::AdFormat m_format;
    std::string m_placement;
};

class ScriptedAdNetwork final : public platform::AdNetwork {
public:
    struct LoadRequest {
        platform::AdFormat format;
        std::string placement;
        LoadDone done;
    };

    // Installed for its lifetime.
    ScriptedAdNetwork() { platform::AdNetwork::Install(this); }
    ~ScriptedAdNetwork() override { platform::AdNetwork::Install(nullptr); }
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    void Initialize(std::function<void()> done) override {
        ++initCalls;
        if (answerInitAtOnce && done) {
            done();
        } else {
            pendingInit = std::move(done);
        }
    }
    void Load(platform::AdFormat format, std::string_view placementId, LoadDone done) override {
        loads.push_back({format, std::string(placementId), std::move(done)});
    }

    // Loads of that kind not yet answered.
    [[nodiscard]] int Pending(platform::AdFormat format) const {
        int count = 0;
        for (const LoadRequest& load : loads) {
            count += load.format == format && load.done ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] int Requests(platform::AdFormat format) const {
        int count = 0;
        for (const LoadRequest& load : loads) {
            count += load.format == format ? 1 : 0;
        }
        return count;
    }
    // Answers the oldest open load of that kind; the advert it made (nullptr for a failure).
    std::shared_ptr<ScriptedAdvert> Answer(platform::AdFormat format, bool fill,
                                           const std::string& error = "No fill") {
        for (LoadRequest& load : loads) {
            if (load.format == format && load.done) {
                LoadDone done = std::move(load.done);
                load.done = nullptr;
                std::shared_ptr<ScriptedAdvert> advert;
                if (fill) {
                    advert = std::make_shared<ScriptedAdvert>(format, load.placement);
                    done(advert, std::nullopt);
                } else {
                    done(nullptr, error);
                }
                return advert;
            }
        }
        return nullptr;
    }

    bool answerInitAtOnce = true;
    int initCalls = 0;
    std::function<void()> pendingInit;
    std::vector<LoadRequest> loads;
};

}  // namespace testsupport
