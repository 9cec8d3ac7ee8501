// ScreenLocator: where on the screen a window's control or a board slot is, for a player's finger.
#include "autoplay/ScreenLocator.hpp"

#include "frame/ClickDataProxy.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scene/ChessboardView.hpp"
#include "scene/PlateView.hpp"
#include "scene/SceneMgr.hpp"
#include "tutorial/GuideWindow.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace autoplay {

namespace {

bool OnScreen(glm::vec2 point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(platform::Screen::Width()) &&
           point.y < static_cast<float>(platform::Screen::Height());
}

platform::GameObject* Control(std::string_view window, std::string_view path) {
    if (!WindowOpen(window)) {
        return nullptr;
    }
    BaseWindow* win = WindowMgr::Instance().FindWindow(window);
    platform::GameObject* control = path.empty() ? &win->gameObject() : win->gameObject().Find(path);
    if (control == nullptr || !control->ActiveInHierarchy()) {
        return nullptr;
    }
    return control;
}

}  // namespace

bool WindowOpen(std::string_view window) {
    BaseWindow* win = WindowMgr::Instance().FindWindow(window);
    return win != nullptr && win->hasOpen && win->gameObject().ActiveInHierarchy();
}

std::optional<glm::vec2> UiPoint(std::string_view window, std::string_view path) {
    platform::GameObject* control = Control(window, path);
    if (control == nullptr) {
        return std::nullopt;
    }
    auto* rect = control->GetComponent<platform::RectTransform>();
    platform::UiRect screen;
    if (rect == nullptr || !rect->GetScreenRect(screen)) {
        return std::nullopt;
    }
    const glm::vec2 centre = screen.Center();
    if (!OnScreen(centre)) {
        return std::nullopt;
    }
    return centre;
}

bool UiTappable(std::string_view window, std::string_view path) {
    platform::GameObject* control = Control(window, path);
    if (control == nullptr || !UiPoint(window, path)) {
        return false;
    }
    auto* button = control->GetComponent<platform::Button>();
    if (button != nullptr && !button->IsInteractable()) {
        return false;
    }
    // Nothing in front of it (a mask, a window opening over it) takes the tap instead.
    const auto& hits = platform::EventSystem::RaycastAll(*UiPoint(window, path));
    if (hits.empty()) {
        return false;
    }
    for (const platform::Transform* at = &hits.front().gameObject().transform(); at != nullptr;
         at = at->Parent()) {
        if (&at->gameObject() == control) {
            return true;
        }
    }
    return false;
}

namespace {

// The game's own hit test at that point meets this slot of this plate.
bool HitsSlot(glm::vec2 point, int plate, int slot) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || !OnScreen(point)) {
        return false;
    }
    platform::RaycastHit hit;
    if (!platform::Physics::RaycastFromScreen(*camera, point, &hit)) {
        return false;
    }
    const auto* proxy = hit.gameObject().GetComponent<ClickDataProxy>();
    // The UI test last: it walks every canvas. The guided level's dim layer lets touches through to the
    // board; any other UI in front does not.
    return proxy != nullptr && proxy->PlateIndex == plate && proxy->SelfIndex == slot &&
           GuideWindow::PassesToBoard(point);
}

}  // namespace

namespace {

// Where a plate's slot anchors show on screen, and the screen's size.
struct SlotAnchors {
    glm::ivec2 screen{0};
    std::array<glm::vec3, PlateView::SlotCount> points{};
    bool operator==(const SlotAnchors&) const = default;
};

// A slot no point of which met the hit test is looked for again after this many frames (something in
// front of it may have moved away).
constexpr int64_t kMissFrames = 30;

struct CachedSlot {
    bool searched = false;
    int64_t frame = 0;
    SlotAnchors anchors;
    std::optional<glm::vec2> point;
};

// Rings of points around the anchors, this slot's own first, until one meets this slot.
std::optional<glm::vec2> FindSlotPoint(const PlateView& view, const SlotAnchors& anchors, int plate,
                                       int slot) {
    constexpr int kSteps = 8;
    constexpr float kStep = 5.0f;
    for (int ring = 0; ring <= kSteps; ++ring) {
        for (size_t anchor = 0; anchor < view.Poses.size(); ++anchor) {
            const size_t first = (static_cast<size_t>(slot) + anchor) % view.Poses.size();
            if (view.Poses[first] == nullptr || first >= anchors.points.size()) {
                continue;
            }
            const glm::vec3 screen = anchors.points[first];
            if (screen.z <= 0.0f) {
                continue;
            }
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                        continue;  // only the ring's edge: the inside was tried already
                    }
                    const glm::vec2 point{screen.x + kStep * static_cast<float>(dx),
                                          screen.y + kStep * static_cast<float>(dy)};
                    if (HitsSlot(point, plate, slot)) {
                        return point;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<glm::vec2> SlotPoint(int plate, int slot) {
    const ChessboardView* board = SceneMgr::Instance().chessboardView.get();
    platform::Camera* camera = platform::Camera::Main();
    if (board == nullptr || camera == nullptr || slot < 0 || slot >= PlateView::SlotCount) {
        return std::nullopt;
    }
    const PlateView* view = board->GetPlateView(plate);
    if (view == nullptr) {
        return std::nullopt;
    }
    // The slot's collider stands up from the plate, so under a slanted camera the ray through a slot's
    // anchor may meet a nearer slot's collider first. Start from the anchors and look around them for
    // a point whose ray meets this very slot, as the game's own hit test will. A point found is kept,
    // and only checked with one ray, while the plate's anchors show at the same screen points (the
    // camera, the screen and the board's layout are as they were); finding none holds for half a second.
    SlotAnchors anchors;
    anchors.screen = platform::Screen::Size();
    for (size_t i = 0; i < view->Poses.size() && i < anchors.points.size(); ++i) {
        if (view->Poses[i] != nullptr) {
            anchors.points[i] = camera->WorldToScreenPoint(view->Poses[i]->Position());
        }
    }
    static std::array<std::array<CachedSlot, 4>, 16> s_found;
    CachedSlot& cached = s_found[static_cast<size_t>(plate) % s_found.size()][static_cast<size_t>(slot)];
    const int64_t now = platform::Time::FrameCount();
    if (cached.searched && cached.anchors == anchors) {
        // A point found is tried again with one ray: a slot nearer the camera may have taken its
        // collider back since (they are switched off while fruits fly) and now catch that ray first.
        if (cached.point && HitsSlot(*cached.point, plate, slot)) {
            return cached.point;
        }
        if (!cached.point && now >= cached.frame && now - cached.frame < kMissFrames) {
            return std::nullopt;
        }
    }
    cached.searched = true;
    cached.frame = now;
    cached.anchors = anchors;
    cached.point = FindSlotPoint(*view, anchors, plate, slot);
    return cached.point;
}

}  // namespace autoplay
