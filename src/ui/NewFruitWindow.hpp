// NewFruitWindow: shows the fruit kinds a victory unlocked.
#pragma once

#include "ui/BaseWindowWrapper.hpp"

#include <string_view>
#include <vector>

namespace platform {
class Button;
class GameObject;
}  // namespace platform

// Template "ui/Win_NewFruitWindow": "Root/btnOK" and three groups "Root/Model/Fruit (1)" to "(3)", each
// holding one fruit model per child, in fruit order. The third group stays hidden.
class NewFruitWindow : public BaseWindowWrapper<NewFruitWindow> {
public:
    static constexpr std::string_view WindowName = "NewFruitWindow";

    platform::Button* btnOK = nullptr;
    std::vector<platform::GameObject*> Model_1;
    std::vector<platform::GameObject*> Model_2;
    std::vector<platform::GameObject*> Model_3;

    // Shows model StartIndex of the first group and StartIndex + 1 of the second, and opens the window;
    // does nothing when the first group has no model StartIndex + 1.
    static void Open(int StartIndex);

    void InitCtrl() override;
    void InitMsg() override;

private:
    void ShowModels(int StartIndex);
};
