// KoSDKBundleBehaviour: boots the bundle on its own root object: settings, log, analytics, consent
// (which starts the adverts) and the frame-rate label.
#pragma once

#include "SDKBundle/Internal/KoLog.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Watched.hpp"

#include <string>
#include <string_view>

namespace platform {
class Scene;
class Text;
}  // namespace platform
struct SDKBundleSettings;

// One per process: a second one destroys its own object. Its Awake is the bundle's start-up; a bundle
// object that is not a root of the scene, or settings that cannot be read, stop it with an error line
// and nothing of the bundle starts (the game runs on without adverts).
class KoSDKBundleBehaviour : public platform::Cloneable<KoSDKBundleBehaviour> {
public:
    static constexpr std::string_view TAG = "KoSDKBundle";
    static constexpr std::string_view ObjectName = "KoSDKBundle";
    // The label's template (a canvas with a Text at "Label").
    static constexpr std::string_view FpsLabelTemplate = "SDKBundle/FpsLabel";

    ::KoLogLevel KoLogLevel = ::KoLogLevel::DEBUG;

    // Frame-rate label state.
    float fps = 0.0f;
    std::string fpsText;
    float curTime = 0.0f;
    double lastUpdate = 0.0;

    // The bundle's root object with this component; its Awake runs the start-up at once.
    static KoSDKBundleBehaviour& CreateBundleObject(platform::Scene& scene);
    // The live bundle, or nullptr.
    [[nodiscard]] static KoSDKBundleBehaviour* Instance();
    // The settings the bundle started with; nullptr when it did not start.
    [[nodiscard]] const SDKBundleSettings* Settings() const { return _Settings; }
    // The label's Text while the label is on, else nullptr.
    [[nodiscard]] platform::Text* FpsLabel() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Coming back from a pause (focus regained) tells analytics.
    void OnApplicationFocus(bool focus) override;

private:
    void InitAnalytics();
    void InitAdsConsent();
    void CreateFpsLabel();

    const SDKBundleSettings* _Settings = nullptr;
    platform::Watched<platform::Text> m_label;
    bool m_paused = false;

    static inline platform::Watched<KoSDKBundleBehaviour> _instance;
};
