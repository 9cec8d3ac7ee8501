// NewFruitWindow: picks the two fruit models to show by index.
#include "ui/NewFruitWindow.hpp"

#include "frame/SettingsMgr.hpp"
#include "frame/Util.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace {

// Shows two neighbouring fruit models, one from each of the first two groups, and hides the others
// in them. InitCtrl collects each group's children in order, so a fruit index is a position in
// these lists; Open checks the index, opens the window and lets ShowModels switch the models.
// ChildrenOf gives an empty list when the path is not found.
std::vector<platform::GameObject*> ChildrenOf(const platform::GameObject& root, std::string_view path) {
    std::vector<platform::GameObject*> children;
    if (platform::GameObject* group = root.Find(path)) {
        platform::Transform& transform = group->transform();
        for (int i = 0; i < transform.ChildCount(); ++i) {
            children.push_back(&transform.GetChild(i)->gameObject());
        }
    }
    return children;
}

// Each fruit's mark (its child "Mark") follows the "Fruit marks" switch.
void ShowMark(platform::GameObject& model) {
    if (platform::GameObject* mark = model.Find("Mark")) {
        // Read each time a model is shown, so a changed switch takes effect at the next opening.
        mark->SetActive(SettingsMgr::Instance().FruitMarks());
    }
}

void HideAll(const std::vector<platform::GameObject*>& models) {
    for (platform::GameObject* model : models) {
        model->SetActive(false);
    }
}

}  // namespace

void NewFruitWindow::InitCtrl() {
    const platform::GameObject& root = gameObject();
    btnOK = Util::GetChildControl<platform::Button>(root, "Root/btnOK");
    Model_1 = ChildrenOf(root, "Root/Model/Fruit (1)");
    Model_2 = ChildrenOf(root, "Root/Model/Fruit (2)");
    Model_3 = ChildrenOf(root, "Root/Model/Fruit (3)");
    if (platform::GameObject* third = root.Find("Root/Model/Fruit (3)")) {
        third->SetActive(false);
    }
}

void NewFruitWindow::Open(int StartIndex) {
    NewFruitWindow* window = Instance();
    // The pair needs two fruits: with 5 models in the first group, index 3 is the last accepted
    // and shows models 3 and 4, while 4 is refused and the window stays shut.
    if (window == nullptr || StartIndex < 0 || StartIndex + 1 >= static_cast<int>(window->Model_1.size())) {
        return;
    }
    WindowMgr::Instance().OpenWindow<NewFruitWindow>();
    window->ShowModels(StartIndex);
}

void NewFruitWindow::ShowModels(int StartIndex) {
    // Models from an earlier opening are still active, so both groups are cleared first.
    HideAll(Model_1);
    HideAll(Model_2);
    Model_1[static_cast<size_t>(StartIndex)]->SetActive(true);
    ShowMark(*Model_1[static_cast<size_t>(StartIndex)]);
    // Open measured the first group only; a shorter second group leaves just the first model
    // showing.
    if (StartIndex + 1 < static_cast<int>(Model_2.size())) {
        Model_2[static_cast<size_t>(StartIndex) + 1]->SetActive(true);
        ShowMark(*Model_2[static_cast<size_t>(StartIndex) + 1]);
    }
}

void NewFruitWindow::InitMsg() {
    if (btnOK != nullptr) {
        m_okListener = btnOK->onClick.AddListener([this] { CloseWindow(); });
    }
}

void NewFruitWindow::ClearMsg() {
    if (btnOK != nullptr && m_okListener) {
        btnOK->onClick.RemoveListener(m_okListener);
    }
    m_okListener = platform::ListenerHandle();
}
