// DemoListWindow: a developer demo for the template preview tool: a masked card with a recycling list,
// closed by its button or a tap around it. The game never opens it.
#pragma once

#include "ui/BaseWindowWrapper.hpp"

#include <string_view>

namespace platform {
class Button;
class ComponentRegistry;
class RecyclingList;
}  // namespace platform

// Template "ui/Win_DemoListWindow": "Root/imgBG/ScrollView" (ScrollRect + RecyclingList whose rows have
// a Text "txtName"), "Root/imgBG/btnClose".
class DemoListWindow : public BaseWindowWrapper<DemoListWindow> {
public:
    static constexpr std::string_view WindowName = "DemoListWindow";
    static constexpr int kRows = 40;

    platform::RecyclingList* list = nullptr;
    platform::Button* btnClose = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
};

// Only the preview tool registers it (with the window components of RegisterWindowComponents).
void RegisterDemoWindows(platform::ComponentRegistry& registry);
