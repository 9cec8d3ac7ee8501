// What the rating request hands the store: the page the bundle settings name, whatever state they are in.
#include "rating/RateMgr.hpp"

#include "SDKBundle/SDKBundle.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/StoreRating.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The pages the store bridge was asked to open.
std::vector<std::string> g_opened;
bool RecordOpen(const std::string& url) {
    g_opened.push_back(url);
    return true;
}

struct SettingsCase {
    const char* name;
    // The settings resource's text; nullopt: there is none.
    std::optional<std::string> settings;
    // The pages opened: none when the settings name no page we open.
    std::vector<std::string> opened;
};

class RateMgrPage : public ::testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_assets.Path() / "SDKBundle");
        if (GetParam().settings) {
            std::ofstream(m_assets.Path() / "SDKBundle" / "Settings.json") << *GetParam().settings;
        }
        m_oldFolder = platform::Storage::DataFolder();
        platform::Storage::SetDataFolder(m_data.Path());
        platform::Resources::SetRoot(m_assets.Path());
        SDKBundle::ReloadSettings();
        platform::StoreRating::SetUrlOpener(&RecordOpen);
        g_opened.clear();
    }
    void TearDown() override {
        platform::StoreRating::SetUrlOpener(nullptr);
        platform::Resources::SetRoot(testsupport::AssetRoot());
        SDKBundle::ReloadSettings();
        platform::Storage::SetDataFolder(m_oldFolder);
    }

    testsupport::TempDir m_assets;
    testsupport::TempDir m_data;
    std::filesystem::path m_oldFolder;
};

TEST_P(RateMgrPage, TheStoreGetsThePageOfTheBundleSettings) {
    RateMgr::Instance().ShowRate();
    EXPECT_EQ(g_opened, GetParam().opened);
    // The request is recorded whether or not a page opened.
    EXPECT_NE(testsupport::ReadRaw(m_data.Path() / "analytics.jsonl").find("\"service\":\"store\""),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Settings, RateMgrPage,
                         ::testing::Values(SettingsCase{"APage",
                                                        R"({"ratingPageUrl": "https://example.org/rate"})",
                                                        {"https://example.org/rate"}},
                                           SettingsCase{"NoPage", R"({"ratingPageUrl": ""})", {}},
                                           SettingsCase{"NoField", R"({"enableFPS": false})", {}},
                                           SettingsCase{"NotAText", R"({"ratingPageUrl": 7})", {}},
                                           SettingsCase{"NotJson", "{ratingPageUrl", {}},
                                           SettingsCase{"NoResource", std::nullopt, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
