// PreviewScene: classifies the previewed resource and builds the scene that shows it as the game would.
#include "PreviewScene.hpp"

#include <fmt/format.h>

#include "frame/LocalAssetMgr.hpp"
#include "platform/Engine.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Lifetime.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiRoot.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/KoMsgTipWindow.hpp"
#include "ui/WindowMgr.hpp"

namespace preview {

namespace {

constexpr std::string_view kWindowPrefix = "ui/Win_";
// Rows given to a recycling list that nothing fills: enough to scroll through a few screens.
constexpr int kDummyRows = 30;
// Frames between a window's close and its reopening: long enough to see it gone.
constexpr int kReopenFrames = 60;

// "a/b/c" from the previewed object's root down to object.
std::string PathBelow(const platform::Transform& root, const platform::Transform& object) {
    std::string path = object.gameObject().Name();
    for (const platform::Transform* at = object.Parent(); at != nullptr && at != &root; at = at->Parent()) {
        path = at->gameObject().Name() + "/" + path;
    }
    return path;
}

// Every button of the shown object logs its taps, so an author can see which one a click reached.
void LogButtonTaps(platform::GameObject& shown) {
    for (platform::Button* button : shown.GetComponentsInChildren<platform::Button>(true)) {
        std::string path = PathBelow(shown.transform(), button->transform());
        button->onClick.AddListener([path] { platform::Log::Info("plateful-preview: tap on '{0}'", path); });
    }
}

// Lists nobody filled (their count is still 0) get numbered rows in the first text of each row.
void FillEmptyLists(platform::GameObject& shown) {
    for (platform::RecyclingList* list : shown.GetComponentsInChildren<platform::RecyclingList>(true)) {
        if (list->Count() != 0) {
            continue;
        }
        list->SetCallback([](platform::GameObject& row, int number) {
            if (auto* text = row.GetComponentInChildren<platform::Text>(true)) {
                text->SetText(fmt::format("Row {0}", number));
            }
        });
        list->ShowList(kDummyRows);
        platform::Log::Info("plateful-preview: '{0}' filled with {1} numbered rows",
                            PathBelow(shown.transform(), list->transform()), kDummyRows);
    }
}

// Opens the window after a few frames and again a few frames after each close; fills lists and hooks the
// buttons of whatever it shows.
class PreviewDriver : public platform::Cloneable<PreviewDriver> {
public:
    // The window's class name; empty for a plain template (shown is set then).
    std::string windowName;
    platform::GameObject* shown = nullptr;
    platform::LifeWatch shownWatch;
    int openFrames = kDefaultOpenFrames;
    std::string tipText;

protected:
    void Update() override {
        if (!windowName.empty()) {
            StepWindow();
            return;
        }
        if (!m_filled && !shownWatch.expired()) {
            m_filled = true;
            FillEmptyLists(*shown);
        }
    }

private:
    void StepWindow() {
        BaseWindow* window = WindowMgr::Instance().FindWindow(windowName);
        if (m_fillNext && window != nullptr) {
            m_fillNext = false;
            FillEmptyLists(window->gameObject());
        }
        bool closed = window == nullptr || (!window->hasOpen && !window->gameObject().ActiveSelf());
        if (!closed) {
            m_waited = 0;
            return;
        }
        if (++m_waited < (m_openedOnce ? kReopenFrames : openFrames)) {
            return;
        }
        m_openedOnce = true;
        m_waited = 0;
        if (window == nullptr) {
            window = WindowMgr::Instance().GetWindow(windowName);
            if (window == nullptr) {
                // WindowMgr logged why; trying every frame would only repeat it.
                windowName.clear();
                return;
            }
            LogButtonTaps(window->gameObject());
        }
        if (windowName == KoMsgTipWindow::WindowName) {
            // The tip has no text of its own: the game always opens it with one.
            KoMsgTipWindow::ShowTip(tipText);
        } else {
            WindowMgr::Instance().OpenWindow(windowName);
        }
        m_fillNext = true;
    }

    int m_waited = 0;
    bool m_fillNext = false;
    bool m_filled = false;
    bool m_openedOnce = false;
};

// The game's UI root from its template, or (when that cannot be loaded) the toolkit's bare one.
platform::Transform& MakeNormalPanel(platform::Scene& scene) {
    platform::GameObject* root = nullptr;
    if (const platform::Template* rootTemplate = LocalAssetMgr::Instance().Load_UITemplate("UIRoot")) {
        root = scene.Instantiate(*rootTemplate);
    }
    if (root == nullptr) {
        platform::Log::Warning("plateful-preview: the game's UI root cannot be made; using a bare canvas");
        root = &platform::CreateUiRoot(scene);
    }
    if (platform::Transform* panel = root->transform().Find("NormalPanel")) {
        return *panel;
    }
    platform::EnsureUiPanels(*root);
    return *root->transform().Find("NormalPanel");
}

// A top-down orthographic view of the board plane (world +x right, -z up the screen).
void AddBoardCamera(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject("PreviewCamera");
    object.transform().SetPosition({0.0f, 20.0f, 0.0f});
    object.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.projection = platform::CameraProjection::Orthographic;
    camera.orthographicSize = 6.0f;
    camera.farClip = 100.0f;
    camera.clearColor = {1.0f, 0.945f, 0.878f, 1.0f};
    camera.isMain = true;
}

}  // namespace

std::optional<PreviewPlan> PlanPreview(std::string_view path, std::string& error) {
    std::string resource(path);
    if (resource.size() > 5 && resource.ends_with(".json")) {
        resource.resize(resource.size() - 5);
    }
    if (!platform::Resources::Resolve(resource, {".json"})) {
        error = fmt::format("no template '{0}': {1} does not exist", resource,
                            (platform::Resources::Root() / (resource + ".json")).string());
        return std::nullopt;
    }
    const platform::Template* source = platform::Resources::LoadTemplate(resource);
    if (source == nullptr) {
        error = fmt::format("the template '{0}' could not be loaded (its errors are above)", resource);
        return std::nullopt;
    }
    PreviewPlan plan;
    plan.source = source;
    bool isUi = source->Root().GetComponent<platform::RectTransform>() != nullptr;
    if (resource.starts_with(kWindowPrefix)) {
        if (source->Root().GetComponent<BaseWindow>() != nullptr) {
            plan.kind = PreviewKind::Window;
            plan.windowName = resource.substr(kWindowPrefix.size());
            return plan;
        }
        platform::Log::Warning(
            "plateful-preview: '{0}' carries no window component; shown as a plain template", resource);
    }
    plan.kind = isUi ? PreviewKind::Ui : PreviewKind::World;
    return plan;
}

void BuildPreview(platform::Engine& engine, const PreviewPlan& plan, const PreviewOptions& options) {
    platform::Scene& scene = engine.GetScene();
    auto& driver = scene.CreateObject("PreviewDriver").AddComponent<PreviewDriver>();
    driver.openFrames = options.openFrames;
    driver.tipText = options.tipText;
    if (plan.kind == PreviewKind::Window) {
        MakeNormalPanel(scene);
        driver.windowName = plan.windowName;
        return;
    }
    platform::Transform* parent = plan.kind == PreviewKind::Ui ? &MakeNormalPanel(scene) : nullptr;
    if (plan.kind == PreviewKind::World &&
        plan.source->Root().GetComponentInChildren<platform::Camera>(true) == nullptr) {
        AddBoardCamera(scene);
    }
    platform::GameObject* shown = scene.Instantiate(*plan.source, parent);
    if (shown == nullptr) {
        platform::Log::Error("plateful-preview: '{0}' could not be instantiated", plan.source->Path());
        return;
    }
    driver.shown = shown;
    driver.shownWatch = shown->Watch();
    LogButtonTaps(*shown);
}

}  // namespace preview
