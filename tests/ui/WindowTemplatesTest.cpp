// Every window template shipped in assets/ui: it builds the window of its own class, opens and closes
// cleanly; and what the generic and demo windows do once open.
#include "GameWindowModels.hpp"
#include "WindowFixture.hpp"
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "frame/Send.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/RecyclingList.hpp"
#include "platform/ui/Text.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "puzzle/GameMgr.hpp"
#include "tables/RefDataMgr.hpp"
#include "ui/BaseWindowWrapper.hpp"
#include "ui/DemoListWindow.hpp"
#include "ui/LevelWindowComponents.hpp"
#include "ui/LoadingWindow.hpp"
#include "ui/MaskItemView.hpp"
#include "ui/WindowInfo.hpp"
#include "ui/main/MainWindowComponents.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::LogCapture;
using platform::LogLevel;

class WindowTemplatesTest : public windowtest::WindowFixture {
protected:
    // The game's windows read the models when they open.
    windowtest::GameWindowModels models;

    // Runs for each test, after the base has built the UI root and the models member exists, so
    // the chest manager starts with the models in place.
    WindowTemplatesTest() {
        // The demo windows are the preview tool's, not the game's (TemplateFitTest adds them too).
        platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
        // The registry is global and outlasts the test, so from the second test on the demo
        // windows are already there. One name stands for the whole set, as they are registered
        // together.
        if (!registry.Contains("DemoListWindow")) {
            RegisterDemoWindows(registry);
        }
        ChestMgr::Instance().Init();
    }

    // The window names of the shipped templates ("ui/Win_<name>.json").
    static std::vector<std::string> ShippedWindows() {
        std::vector<std::string> names;
        // Reads the source assets and not the copy the fixture loads from, because other tests
        // write windows of their own into the copy. The order of the entries is unspecified.
        for (const auto& entry : std::filesystem::directory_iterator(testsupport::AssetRoot() / "ui")) {
            std::string file = entry.path().filename().string();
            // rfind with position 0 tests for a prefix. "Win_LoadingWindow.json" passes, its stem
            // is "Win_LoadingWindow", and dropping four characters leaves "LoadingWindow".
            if (file.rfind("Win_", 0) == 0 && entry.path().extension() == ".json") {
                names.push_back(entry.path().stem().string().substr(4));
            }
        }
        return names;
    }
};

TEST_F(WindowTemplatesTest, EveryShippedWindowBuildsOpensAndClosesWithoutAComplaint) {
    std::vector<std::string> names = ShippedWindows();
    // Without this, an empty folder listing would pass the test with nothing checked.
    ASSERT_GE(names.size(), 3u);
    log.Clear();  // from here on
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Fetched before it is opened, so a template with the wrong class is noticed before any
        // open hook runs.
        BaseWindow* window = WindowMgr::Instance().GetWindow(name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ClassName(), name) << "the template carries its own window class";
        WindowMgr::Instance().OpenWindow(name);
        // 30 frames at 1/60 s are 0.5 s, the longest an opening or closing animation may take
        // here.
        Frames(30);
        EXPECT_TRUE(window->hasOpen);
        EXPECT_FALSE(window->tweener.IsActive()) << "opened within half a second";
        WindowMgr::Instance().CloseWindow(name);
        Frames(30);
        EXPECT_FALSE(window->gameObject().ActiveSelf());
    }
    // The log is read once after all windows, outside the scope of SCOPED_TRACE, so a failure
    // shows the entry's text but not the window's name.
    for (const platform::LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
        EXPECT_NE(entry.level, LogLevel::Warning) << entry.text;
    }
}

TEST_F(WindowTemplatesTest, TheDemoListShowsItsRowsBehindAMaskAndClosesOnATapAround) {
    WindowMgr::Instance().OpenWindow<DemoListWindow>();
    DemoListWindow* demo = DemoListWindow::Instance();
    ASSERT_NE(demo, nullptr);
    ASSERT_NE(demo->list, nullptr);
    Frames(30);
    // Count is the number of rows in the data, while FindRow returns an object only for a row that
    // has one at the moment.
    EXPECT_EQ(demo->list->Count(), DemoListWindow::kRows);
    platform::GameObject* first = demo->list->FindRow(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Find("txtName")->GetComponent<platform::Text>()->GetText(), "Row 1");
    EXPECT_EQ(demo->list->FindRow(DemoListWindow::kRows), nullptr) << "only the rows in view exist";
    ASSERT_TRUE(demo->mask);
    EXPECT_TRUE(demo->mask->ItemGO->ActiveSelf());

    Tap(kCentre);
    EXPECT_TRUE(demo->hasOpen) << "a tap on the card";
    // Near the screen's edge, 80 pixels from 1920, and level with the middle of the card, so the
    // tap misses it vertically.
    Tap({540.0f, 1880.0f});
    EXPECT_FALSE(demo->hasOpen);
    // hasOpen is cleared as soon as closing starts, but the mask stays under the window until the
    // animation is over.
    Frames(30);
    EXPECT_FALSE(demo->mask) << "the mask is returned when the close animation ends";
}

TEST_F(WindowTemplatesTest, TheLoadingWindowListensToTheProgressOnlyWhileOpen) {
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    LoadingWindow* loading = LoadingWindow::Instance();
    ASSERT_NE(loading, nullptr);
    Send::SendMsg(SendType::LoadingProgress, {0.5f});
    EXPECT_FLOAT_EQ(loading->progress, 0.5f);
    WindowMgr::Instance().CloseWindow<LoadingWindow>();
    // The message goes out after the close, and the kept window still shows 0.5, so closing must
    // have ended the subscription. No frame is needed, as a message reaches its listeners within
    // SendMsg.
    Send::SendMsg(SendType::LoadingProgress, {0.9f});
    EXPECT_FLOAT_EQ(loading->progress, 0.5f);
}

}  // namespace
