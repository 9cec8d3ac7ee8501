// WindowMgr: window creation, the open, close and group rules, and the mask pool.
#include "ui/WindowMgr.hpp"

#include "frame/LocalAssetMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/MaskItemView.hpp"
#include "ui/UIRootTwoD.hpp"
#include "ui/WindowInfo.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Builds windows from their templates on first request and finds them by name afterwards. Opening
// and closing both go through GetWindow, which returns the live window, rebuilds one whose object
// has gone, or turns to InstantiateWin for a new name. allList holds what was built and openList
// the names now open. The two are updated separately, so a change to one has to keep the other in
// step. The window does the visible work in DoOpen and DoClose, which run after openList has been
// updated.
constexpr std::string_view kWindowNull = "open window fail window is null ";

}  // namespace

WindowMgr::WindowMgr() = default;
WindowMgr::~WindowMgr() = default;

void WindowMgr::OpenWindow(std::string_view winName) {
    BaseWindow* win = GetWindow(winName);
    if (win == nullptr) {
        platform::Log::Error(std::string(kWindowNull) + std::string(winName));
        return;
    }
    if (win->hasOpen) {
        return;
    }
    // The group is closed before this name enters openList, so the window being opened is not
    // among those closed. With A and B both in group 2 and A open, opening B closes A and then
    // lists B.
    int group = win->windowInfo().group;
    if (group != 0) {
        CloseGroupWindow(group);
    }
    openList.emplace_back(winName);
    win->transform().SetAsLastSibling();
    win->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
    BaseWindow* win = GetWindow(winName);
    if (win == nullptr) {
        platform::Log::Error(std::string(kWindowNull) + std::string(winName));
        return;
    }
    if (!win->hasOpen) {
        return;
    }
    auto it = std::find(openList.begin(), openList.end(), winName);
    if (it != openList.end()) {
        openList.erase(it);
    }
    win->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // Walks a copy, because closing a window can take its name out of openList, and erasing from
    // the vector during the loop would invalidate its iterators.
    const std::vector<std::string> names = openList;
    for (const std::string& name : names) {
        // FindWindow, not GetWindow: a listed window whose object has gone is skipped, not rebuilt
        // just to be closed.
        BaseWindow* win = FindWindow(name);
        if (win != nullptr && win->windowInfo().group == group) {
            win->CloseWindow();
        }
    }
}

BaseWindow* WindowMgr::FindWindow(std::string_view name) const {
    auto it = allList.find(name);
    return it != allList.end() ? it->second.window.Live() : nullptr;
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    auto it = allList.find(name);
    if (it != allList.end()) {
        const WindowEntry& entry = it->second;
        // A null address marks a template found to carry no window component. The record stays, so
        // later requests fail here without instantiating the template again.
        if (entry.window.Address() == nullptr) {
            return nullptr;
        }
        if (BaseWindow* live = entry.window.Live()) {
            return live;
        }
        // The UI it lived in is gone (a test scene torn down): make it again.
        allList.erase(it);
        // The rebuilt window starts closed, so its old name must leave openList too, or it would
        // be listed as open without being so.
        openList.erase(std::remove(openList.begin(), openList.end(), name), openList.end());
    }
    return InstantiateWin(name);
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view winName) {
    const platform::Template* source = LocalAssetMgr::Instance().Load_UI(winName);
    platform::Scene* scene = platform::Scene::Current();
    if (source == nullptr || scene == nullptr) {
        // Nothing is recorded on this path, so the next request tries again, for example once a
        // scene exists.
        platform::Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    platform::GameObject* object = scene->Instantiate(*source);
    if (object == nullptr) {
        platform::Log::Error(fmt::format("无法获得窗口{0}资源！", winName));
        return nullptr;
    }
    object->SetName("Win_" + std::string(winName));
    object->SetActive(false);
    WindowEntry entry;
    entry.window = object->GetComponent<BaseWindow>();
    BaseWindow* window = entry.window.Get();
    if (window == nullptr) {
        platform::Log::Error("预制上没有挂对应的脚本:" + std::string(winName));
    } else {
        WinSetParent(*window);
    }
    // Recorded even when the component is missing; that empty entry is what GetWindow tests to
    // avoid repeating the attempt.
    allList[std::string(winName)] = entry;
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr) {
        platform::Log::Error("{0}: there is no UI root (UIRootTwoD) to put the window in",
                             window.gameObject().Name());
        return;
    }
    root->SortWindow(window.transform(), window.windowInfo().windowType);
}

std::shared_ptr<MaskItemView> WindowMgr::GetMaskView(platform::Transform& winTR) {
    std::shared_ptr<MaskItemView> free;
    for (const auto& view : maskItemViewList) {
        // Both tests are needed: a view can be marked free although its object has been destroyed,
        // and such a view must not be lent.
        if (view->State == UIMaskState::None && view->Alive()) {
            free = view;
            break;
        }
    }
    if (free == nullptr) {
        const platform::Template* source = LocalAssetMgr::Instance().Load_UITemplate("WindowMask");
        platform::Scene* scene = platform::Scene::Current();
        // The new mask gets the window's own parent, which makes the two siblings that can be
        // ordered one behind the other.
        platform::GameObject* object =
            source != nullptr && scene != nullptr ? scene->Instantiate(*source, winTR.Parent()) : nullptr;
        if (object == nullptr) {
            return nullptr;
        }
        free = std::make_shared<MaskItemView>(*object);
        maskItemViewList.push_back(free);
    }
    free->SetData(winTR);
    return free;
}

void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}
