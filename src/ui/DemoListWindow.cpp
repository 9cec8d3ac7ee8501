// DemoListWindow: fills its rows and closes on its button.
#include "ui/DemoListWindow.hpp"

#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/Text.hpp"

#include <fmt/format.h>

// Shows a fixed number of numbered rows in a recycling list and closes on its button. The list has
// to be found before OnPreOpen fills it; without one the window opens with no rows set.
void DemoListWindow::InitCtrl() {
    list = Util::GetChildControl<platform::RecyclingList>(gameObject(), "Root/imgBG/ScrollView");
    btnClose = Util::GetChildControl<platform::Button>(gameObject(), "Root/imgBG/btnClose");
}

void DemoListWindow::OnPreOpen() {
    if (list == nullptr) {
        return;
    }
    // Set before ShowList so that it is in place when rows are asked for. The text is looked up
    // from the row passed in, since a recycled row object serves different numbers in turn.
    list->SetCallback([](platform::GameObject& row, int number) {
        if (auto* name = Util::GetChildControl<platform::Text>(row, "txtName")) {
            name->SetText(fmt::format("Row {0}", number));
        }
    });
    list->ShowList(kRows);
}

void DemoListWindow::InitMsg() {
    ListenWhileOpen(btnClose, [this] { CloseWindow(); });
}

void RegisterDemoWindows(platform::ComponentRegistry& registry) {
    RegisterWindow<DemoListWindow>(registry);
}
