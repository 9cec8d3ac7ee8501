// The new-fruit window from its real template: which two models an opening shows, an index with no next
// model, and the opening after the victory that unlocks fruits.
#include "ui/NewFruitWindow.hpp"

#include "LevelWindowFixture.hpp"
#include "frame/SettingsMgr.hpp"
#include "platform/core/GameObject.hpp"
#include "puzzle/UnlockFruitMgr.hpp"

#include <vector>

namespace {

using levelwindows::IsOpen;

// Opens the window with a start index, or through a victory, and reads back which models are
// active in the first two groups. Start index i shows model i of Model_1 and model i + 1 of
// Model_2, so the highest usable index is the group size minus two. Some tests take the window
// instance before any opening and keep it over closing and reopening.
class NewFruitWindowTest : public levelwindows::LevelWindowFixture {
protected:
    // The indexes of the models shown in a group.
    static std::vector<int> ShownModels(const std::vector<platform::GameObject*>& models) {
        // Collects every active model instead of stopping at the first, so a model left over from
        // an earlier opening makes the comparison fail too. ActiveSelf reads the model's own flag,
        // whatever the state of its parents.
        std::vector<int> shown;
        for (size_t i = 0; i < models.size(); ++i) {
            if (models[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
};

TEST_F(NewFruitWindowTest, EachGroupHoldsAModelPerFruitAndTheThirdIsHidden) {
    NewFruitWindow* window = NewFruitWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->btnOK, nullptr);
    EXPECT_EQ(window->Model_1.size(), static_cast<size_t>(UnlockFruitMgr::HasFruitModelMaxNum));
    EXPECT_EQ(window->Model_2.size(), window->Model_1.size());
    ASSERT_FALSE(window->Model_3.empty());
    // Asked through the hierarchy, so it also holds when a parent of the model is what is switched
    // off.
    EXPECT_FALSE(window->Model_3.front()->ActiveInHierarchy());
}

TEST_F(NewFruitWindowTest, ShowsModelStartIndexOfTheFirstGroupAndTheNextOfTheSecond) {
    NewFruitWindow::Open(12);
    NewFruitWindow& window = *NewFruitWindow::Instance();
    EXPECT_TRUE(IsOpen("NewFruitWindow"));
    // The braces make a vector with the single element 12, not one of twelve elements.
    EXPECT_EQ(ShownModels(window.Model_1), std::vector<int>{12});
    EXPECT_EQ(ShownModels(window.Model_2), std::vector<int>{13});
    Frames(30);
    TapControl(*window.btnOK);
    EXPECT_FALSE(IsOpen("NewFruitWindow"));
}

TEST_F(NewFruitWindowTest, TheShownFruitsCarryTheirMarksWhileTheSwitchIsOn) {
    NewFruitWindow& window = *NewFruitWindow::Instance();
    // Off comes first, so the second pass shows that a reopened window follows the changed
    // setting.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        SettingsMgr::Instance().SetFruitMarks(on);
        NewFruitWindow::Open(3);
        for (platform::GameObject* model : {window.Model_1[3], window.Model_2[4]}) {
            platform::GameObject* mark = model->Find("Mark");
            ASSERT_NE(mark, nullptr) << model->Name();
            EXPECT_EQ(mark->ActiveSelf(), on);
        }
        WindowMgr::Instance().CloseWindow<NewFruitWindow>();
        Frames(30);
    }
}

TEST_F(NewFruitWindowTest, AnIndexWithoutANextModelOpensNothing) {
    NewFruitWindow& window = *NewFruitWindow::Instance();
    const int last = static_cast<int>(window.Model_1.size()) - 1;
    // If there were 20 models, last would be 19: 19 has no successor, 20 and -1 lie outside the
    // group, and 18 still opens. The refused indexes come first, because a successful opening
    // would leave the window open during their check.
    for (int index : {last, last + 1, -1}) {
        SCOPED_TRACE(index);
        NewFruitWindow::Open(index);
        EXPECT_FALSE(IsOpen("NewFruitWindow"));
    }
    NewFruitWindow::Open(last - 1);
    EXPECT_TRUE(IsOpen("NewFruitWindow"));
}

TEST_F(NewFruitWindowTest, TheVictoryOfEverySixthLevelOpensIt) {
    // Level 6 was just won: the fruit schedule moves on, the window shows the fruits it adds.
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 7);
    // Init takes the level from the save, so the saved value has to be written before it.
    GameDataMgr::Instance().Init();
    UnlockFruitMgr::Instance().WhenVictory();
    ASSERT_TRUE(IsOpen("NewFruitWindow"));
    const int start = UnlockFruitMgr::Instance().GetUnlockFruitIndex(6);
    EXPECT_EQ(ShownModels(NewFruitWindow::Instance()->Model_1), std::vector<int>{start});

    WindowMgr::Instance().CloseWindow<NewFruitWindow>();
    Frames(30);
    // Current level 8 means that level 7 was won, which is no multiple of six.
    LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 8);
    GameDataMgr::Instance().Init();
    UnlockFruitMgr::Instance().WhenVictory();
    EXPECT_FALSE(IsOpen("NewFruitWindow"));
}

}  // namespace
