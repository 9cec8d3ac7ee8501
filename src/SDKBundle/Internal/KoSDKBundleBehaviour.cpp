// KoSDKBundleBehaviour: the bundle's start-up order and the frame-rate label.
#include "SDKBundle/Internal/KoSDKBundleBehaviour.hpp"

#include "SDKBundle/Internal/AnalyticsManager.hpp"
#include "SDKBundle/Internal/ConsentMgr.hpp"
#include "SDKBundle/Internal/KoCoDelegator.hpp"
#include "SDKBundle/Internal/KoSDKTime.hpp"
#include "SDKBundle/Internal/SocialMgr.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "SDKBundle/SDKBundleSettings.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Text.hpp"

#include <cmath>
#include <string>

// Creates the bundle's root object and boots the bundle from Awake in a fixed order: position and
// settings checks, the single-instance check, then log, analytics, consent, the analytics service
// and the optional label. _instance is set only after the checks pass, so Instance() gives nullptr
// when no start-up got that far. Afterwards Update refreshes the label and OnApplicationFocus
// passes a resume on to analytics.
KoSDKBundleBehaviour& KoSDKBundleBehaviour::CreateBundleObject(platform::Scene& scene) {
    return scene.CreateObject(std::string(ObjectName)).AddComponent<KoSDKBundleBehaviour>();
}

KoSDKBundleBehaviour* KoSDKBundleBehaviour::Instance() {
    return _instance.Live();
}

platform::Text* KoSDKBundleBehaviour::FpsLabel() const {
    return m_label.Get();
}

void KoSDKBundleBehaviour::Awake() {
    if (transform().Parent() != nullptr) {
        KoLog::LogE(TAG, "The KoSDKBundle object has to be at the root level of the scene.");
        return;
    }
    SDKBundle::ReloadSettings();
    _Settings = SDKBundle::SDKSettings();
    if (_Settings == nullptr) {
        // Absent settings give just the general line below; any other error is logged with its
        // detail first.
        if (SDKBundle::SettingsError() != "missing") {
            KoLog::LogE(TAG, "The settings file cannot be read: " + SDKBundle::SettingsError());
        }
        KoLog::LogE(TAG, "Can't find KoSDKBundle Settings file.");
        return;
    }
    if (Instance() != nullptr) {
        platform::Scene* scene = gameObject().GetScene();
        // The return matters as much as the Destroy: the resets below would otherwise wipe the
        // state of the bundle already running.
        scene->Destroy(&gameObject());
        return;
    }
    _instance = this;
    // A bundle object is made once per process; in tests each new game is a new process to the bundle.
    SocialMgr::Instance().Reset();
    ConsentMgr::Instance().Reset();
    // The routine host has to exist before InitAdsConsent, which can start the adverts, whose load
    // routines run on it.
    Util::AddMissingComponent<KoCoDelegator>(gameObject());
    Util::AddMissingComponent<KoSDKTime>(gameObject());
    gameObject().SetKeepAcrossLoads(true);
    // No permission to track has to be asked for on the platforms this game runs on.
    KoLog::Initialize(KoLogLevel);
    InitAnalytics();
    InitAdsConsent();
    AnalyticsManager::CreateAnalyticsService();
    if (_Settings->enableFPS || SDKBundle::IsFpsLabelForced()) {
        CreateFpsLabel();
    }
}

void KoSDKBundleBehaviour::OnDestroy() {
    // A rejected duplicate is destroyed too, and it must not clear the reference to the live
    // bundle.
    if (_instance.Address() == this) {
        _instance.Reset();
    }
}

void KoSDKBundleBehaviour::InitAnalytics() {
    KoLog::Log(TAG, "Initializing Analytics");
    AnalyticsManager::Initialize(_Settings, true);
}

void KoSDKBundleBehaviour::InitAdsConsent() {
    KoLog::Log(TAG, "Initializing GDPR");
    ConsentMgr::Instance().Init();
}

void KoSDKBundleBehaviour::CreateFpsLabel() {
    const platform::Template* label = platform::Resources::LoadTemplate(FpsLabelTemplate);
    platform::GameObject* object =
        label != nullptr ? gameObject().GetScene()->Instantiate(*label, &transform()) : nullptr;
    // Stays null when the template or its "Label" child is not found; Update then returns early
    // each frame.
    m_label = object != nullptr ? Util::GetChildControl<platform::Text>(*object, "Label") : nullptr;
    if (m_label == nullptr) {
        KoLog::LogW(TAG, "The frame-rate label template is missing; no label is shown");
        return;
    }
    // Gives the first Update a starting point, so its rate covers the time since the label was
    // made and not since the program began.
    lastUpdate = platform::Time::UnscaledTimeSinceStart();
}

void KoSDKBundleBehaviour::Update() {
    platform::Text* label = FpsLabel();
    if (label == nullptr) {
        return;
    }
    const double now = platform::Time::UnscaledTimeSinceStart();
    // Guards the division when no time has passed; the old rate then stays. A step of 0.02 s gives
    // 50.
    if (now > lastUpdate) {
        fps = static_cast<float>(1.0 / (now - lastUpdate));
    }
    lastUpdate = now;
    curTime += platform::Time::DeltaTime();
    // The text changes about once per second of DeltaTime and shows the latest frame's rate, not
    // an average: 0.03 s gives 33.3, shown as "FPS: 33".
    if (curTime >= 1.0f) {
        curTime = 0.0f;
        fpsText = "FPS: " + std::to_string(static_cast<int>(std::lround(fps)));
        label->SetText(fpsText);
    }
}

void KoSDKBundleBehaviour::OnApplicationFocus(bool focus) {
    if (!focus) {
        m_paused = true;
        return;
    }
    // Only a focus gain that follows a loss counts as a resume, so a first gain at launch is not
    // reported.
    if (m_paused) {
        m_paused = false;
        AnalyticsManager::OnApplicationResume();
    }
}
