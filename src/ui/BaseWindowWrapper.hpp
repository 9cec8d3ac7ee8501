// BaseWindowWrapper<T>: the typed base of every concrete window: its class name, its copy for templates
// and the static Instance.
#pragma once

#include "platform/core/Lifetime.hpp"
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
        if (s_instance != nullptr && !s_watch.expired() && !s_instance->IsDestroyed()) {
            return s_instance;
        }
        s_instance = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(T::WindowName));
        s_watch = s_instance != nullptr ? s_instance->Watch() : platform::LifeWatch();
        return s_instance;
    }

    [[nodiscard]] std::string_view ClassName() const override { return T::WindowName; }

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

protected:
    BaseWindowWrapper() = default;
    BaseWindowWrapper(const BaseWindowWrapper& other) : BaseWindow(other) {}

private:
    static inline T* s_instance = nullptr;
    static inline platform::LifeWatch s_watch;
};

// Makes a window class usable in templates under its class name (a window has no template fields: its
// settings are on the WindowInfo beside it).
template <typename T>
void RegisterWindow(platform::ComponentRegistry& registry) {
    registry.Register<T>(std::string(T::WindowName));
}
