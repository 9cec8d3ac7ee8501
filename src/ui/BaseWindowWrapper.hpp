// BaseWindowWrapper<T>: the typed base of every concrete window: its class name, its copy for templates
// and the static Instance.
#pragma once

#include "platform/core/Watched.hpp"
#include "platform/resources/ComponentRegistry.hpp"
#include "ui/BaseWindow.hpp"
#include "ui/WindowMgr.hpp"

#include <memory>
#include <string>
#include <string_view>

// Every window class derives from BaseWindowWrapper of itself and names itself:
//
//   class MainWindow : public BaseWindowWrapper<MainWindow> {
//     public:
//       static constexpr std::string_view WindowName = "MainWindow";
//   };
//
// WindowName is the class name: the window's name in WindowMgr, its template "ui/Win_<WindowName>" and
// its template component type. T is copied with its copy constructor when its template is instantiated;
// its control pointers are found again in InitCtrl.
template <typename T>
class BaseWindowWrapper : public BaseWindow {
public:
    // The window of class T, created hidden on first use through WindowMgr::GetWindow; nullptr when it
    // cannot be made. Never opens it.
    [[nodiscard]] static T* Instance() {
        if (T* live = s_instance.Live()) {
            return live;
        }
        s_instance = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(T::WindowName));
        return s_instance.Get();
    }

    [[nodiscard]] std::string_view ClassName() const override { return T::WindowName; }

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

protected:
    BaseWindowWrapper() = default;
    BaseWindowWrapper(const BaseWindowWrapper& other) : BaseWindow(other) {}

private:
    static inline platform::Watched<T> s_instance;
};

// Makes a window class usable in templates under its class name (a window has no template fields: its
// settings are on the WindowInfo beside it).
template <typename T>
void RegisterWindow(platform::ComponentRegistry& registry) {
    registry.Register<T>(std::string(T::WindowName));
}
