// WindowMgr: creates every window once from its template, opens and closes windows by class name, closes
// window groups, and lends the pooled dimming masks.
#pragma once

#include "frame/Singleton.hpp"
#include "platform/core/Watched.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Transform;
}

class BaseWindow;
class MaskItemView;

// A window's name is its class name; its template is "ui/Win_<name>" (LocalAssetMgr::Load_UI) and its
// object is named "Win_<name>". Windows live under the panels of UIRootTwoD and are never destroyed.
// Main thread only.
class WindowMgr : public Singleton<WindowMgr> {
public:
    // One created window, or the record that its template carries no window component (holding none).
    struct WindowEntry {
        platform::Watched<BaseWindow> window;
    };

    // Every window created so far, by name.
    std::map<std::string, WindowEntry, std::less<>> allList;
    // The open windows' names in the order they were opened.
    std::vector<std::string> openList;
    // The mask pool: grown on demand, never shrunk. Shared with the windows that borrow them, so a mask
    // outlives Clear while a window still holds it.
    std::vector<std::shared_ptr<MaskItemView>> maskItemViewList;

    template <typename T>
    void OpenWindow() {
        OpenWindow(T::WindowName);
    }
    // Opens the named window (created hidden first if need be); an open window is left as it is.
    // Opening a window of a non-zero group first closes the other open windows of its group.
    void OpenWindow(std::string_view winName);
    template <typename T>
    void CloseWindow() {
        CloseWindow(T::WindowName);
    }
    // Closes the named window if it is open. A window never created is created (hidden) first.
    void CloseWindow(std::string_view winName);
    // Closes, through each window's own CloseWindow, every open window of that group.
    void CloseGroupWindow(int group);

    // The named window, created hidden on first request; nullptr when it cannot be made (logged).
    BaseWindow* GetWindow(std::string_view name);
    // Builds the window from its template, places it in its panel and records it in allList.
    BaseWindow* InstantiateWin(std::string_view winName);
    // Puts the window into the panel of its windowType.
    void WinSetParent(BaseWindow& window);
    // Lends a free mask (making one from "WindowMask" when all are in use) placed behind winTR; nullptr
    // when the mask template cannot be loaded.
    std::shared_ptr<MaskItemView> GetMaskView(platform::Transform& winTR);

    void Init() {}
    // Forgets every window, open name and mask (their objects stay where they are).
    void Clear();

    // The live window recorded under name, or nullptr (not created, no window component, or freed).
    [[nodiscard]] BaseWindow* FindWindow(std::string_view name) const;

private:
    friend class Singleton<WindowMgr>;
    WindowMgr();
    ~WindowMgr();
};
