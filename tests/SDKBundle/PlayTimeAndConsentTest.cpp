// Play time (minutes, the first day, the en-US date text, the 300-minute stop) and the consent step (the
// date rule, the form, errors, one start of the ad manager).
#include "BundleFixture.hpp"

#include "SDKBundle/Internal/ConsentMgr.hpp"
#include "SDKBundle/Internal/KoSDKTime.hpp"
#include "platform/core/Settings.hpp"
#include "platform/services/ConsentService.hpp"

using bundletest::BundleFixture;
using platform::LogLevel;
using namespace std::chrono;

namespace {

// RunSeconds is given seconds. Runs that must cross a minute mark add half a second, so the result
// does not hang on a frame landing exactly on the mark.
constexpr float kMinute = 60.0f;

}  // namespace

TEST_F(BundleFixture, TheFirstLaunchReportsMinuteZeroAndStoresTheCounters) {
    StartBundle();
    EXPECT_TRUE(HasEvent("minutes_thousand:0"));
    EXPECT_TRUE(HasEvent("minutes:0"));
    // The fallback of -9 differs from the expected 0, so a key that was never written fails here
    // instead of passing as a zero count.
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_MINUTE_KEY, -9), 0);
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_DAY_KEY, -9), 0);
    EXPECT_EQ(LocalSave::GetString(KoSDKTime::FIRST_KOSDK_TIME_KEY), "1/14/2024 12:00:00 AM");
}

TEST_F(BundleFixture, EachMinuteOfPlayIsReportedAndHiddenTimeDoesNotCount) {
    StartBundle();
    RunSeconds(kMinute + 0.5f);
    EXPECT_TRUE(HasEvent("minutes_thousand:1"));
    EXPECT_TRUE(HasEvent("minutes:1"));
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_MINUTE_KEY), 1);
    // The social network hides the game: game time stands still.
    platform::Time::SetTimeScale(0.0f);
    // These 120 seconds would bring minute 2 if real time counted. The play clock stands at 60.5
    // seconds throughout.
    RunSeconds(2 * kMinute);
    EXPECT_FALSE(HasEvent("minutes_thousand:2"));
    platform::Time::SetTimeScale(1.0f);
    // 60.5 seconds before the pause plus 60 now make 120.5, just past the second minute.
    RunSeconds(kMinute);
    EXPECT_TRUE(HasEvent("minutes_thousand:2"));
}

TEST_F(BundleFixture, CountingStopsAfterMinute300AndMinutesStopsAfter50) {
    // The saved count has to be in place before StartBundle for the run to go on from it. 299 puts
    // the test one minute short of the stop.
    LocalSave::SetInt(KoSDKTime::COUNT_MINUTE_KEY, 299);
    // The first day is the current day here, so the missing "minutes:300" can be put down to the
    // limit of 50 and not to a later day.
    LocalSave::SetString(KoSDKTime::FIRST_KOSDK_TIME_KEY, "1/14/2024 12:00:00 AM");
    StartBundle();
    EXPECT_TRUE(Events().empty() || !HasEvent("minutes_thousand:299"))
        << "a later launch reports nothing at start";
    RunSeconds(kMinute + 0.5f);
    EXPECT_TRUE(HasEvent("minutes_thousand:300"));
    EXPECT_FALSE(HasEvent("minutes:300")) << "minutes stops after 50";
    // Two more minutes would give 301 and 302 if counting went on. The saved count must stay at
    // 300 as well, not just the events.
    RunSeconds(2 * kMinute);
    EXPECT_FALSE(HasEvent("minutes_thousand:301"));
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_MINUTE_KEY), 300);
}

TEST_F(BundleFixture, ALaterDayFixesTheDayCountForGood) {
    LocalSave::SetInt(KoSDKTime::COUNT_MINUTE_KEY, 10);
    // Three days before the current 1/14/2024, so the start must store a day count of 14 - 11 = 3.
    LocalSave::SetString(KoSDKTime::FIRST_KOSDK_TIME_KEY, "1/11/2024 12:00:00 AM");
    StartBundle();
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_DAY_KEY), 3);
    RunSeconds(kMinute + 0.5f);
    EXPECT_TRUE(HasEvent("minutes_thousand:11"));
    // Minute 11 is well under the limit of 50, so it is the day count that holds this event back.
    EXPECT_FALSE(HasEvent("minutes:11")) << "minutes is for the first day only";
}

TEST_F(BundleFixture, AStoredDateThatCannotBeReadIsLoggedAndStartsAgainToday) {
    LocalSave::SetInt(KoSDKTime::COUNT_MINUTE_KEY, 4);
    LocalSave::SetString(KoSDKTime::FIRST_KOSDK_TIME_KEY, "yesterday-ish");
    StartBundle();
    // The log must quote the stored text itself, since that text is replaced right after and could
    // not be looked up later.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "yesterday-ish"));
    EXPECT_EQ(LocalSave::GetString(KoSDKTime::FIRST_KOSDK_TIME_KEY), "1/14/2024 12:00:00 AM");
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_DAY_KEY), 0);
    EXPECT_EQ(LocalSave::GetInt(KoSDKTime::COUNT_MINUTE_KEY), 4) << "the minutes played are kept";
}

// One text and the moment it stands for. An empty date means ParseDate must refuse the text.
struct DateCase {
    const char* text;
    std::optional<sys_seconds> date;
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, ReadsTheEnUsGeneralFormAndRefusesTheRest) {
    EXPECT_EQ(KoSDKTime::ParseDate(GetParam().text), GetParam().date);
    // A text without a time, such as "2/29/2024", reads as midnight but would be written back with
    // "12:00:00 AM", so texts without a space skip the way back. Testing the date first keeps the
    // dereference below valid.
    if (GetParam().date && std::string(GetParam().text).find(' ') != std::string::npos) {
        EXPECT_EQ(KoSDKTime::FormatDate(*GetParam().date), GetParam().text);
    }
}

// The 12-hour clock is the tricky part: 12 AM is hour 0, 12:30 PM stays 12:30 and 11 PM is hour
// 23. The refused texts are a day and a month that do not exist, hour 13 beside PM, dots for
// slashes and an empty text.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTextTest,
    ::testing::Values(
        DateCase{"1/14/2024 12:00:00 AM", sys_seconds{sys_days{2024y / January / 14}}},
        DateCase{"12/31/2023 11:59:59 PM", sys_seconds{sys_days{2023y / December / 31}} + 23h + 59min + 59s},
        DateCase{"7/4/2025 12:30:05 PM", sys_seconds{sys_days{2025y / July / 4}} + 12h + 30min + 5s},
        DateCase{"2/29/2024", sys_seconds{sys_days{2024y / February / 29}}},
        DateCase{"2/30/2024 12:00:00 AM", std::nullopt}, DateCase{"13/1/2024", std::nullopt},
        DateCase{"1/14/2024 13:00:00 PM", std::nullopt}, DateCase{"14.01.2024", std::nullopt},
        DateCase{"", std::nullopt}));

// The consent step, with the run asking the player.
class ConsentTest : public BundleFixture {
protected:
    ConsentTest() {
        platform::Settings settings;
        settings.consent = "ask";
        platform::Settings::Install(settings);
        platform::LocalConsent::ShowForm = [this](std::function<void(bool)> answered) {
            ++formsShown;
            answer = std::move(answered);
            return true;
        };
    }
    ~ConsentTest() override {
        // ShowForm is static and its lambda holds this fixture's address, so it must be cleared
        // before the fixture goes away. The default settings go back for the tests that follow.
        platform::LocalConsent::ShowForm = nullptr;
        platform::Settings::Install(platform::Settings{});
    }

    int formsShown = 0;
    // Empty until a form has been shown, and calling an empty std::function throws. Check
    // formsShown with an ASSERT before using it.
    std::function<void(bool)> answer;
};

TEST_F(ConsentTest, TheFirstStartAsksAndTheAdsStartOnlyAfterTheAnswer) {
    StartBundle();
    ASSERT_EQ(formsShown, 1);
    EXPECT_FALSE(AdManager::IsStarted());
    answer(false);
    EXPECT_TRUE(AdManager::IsStarted()) << "a declined form still starts the ad manager";
    // Obtained means that an answer exists, not that it was yes. What the player chose is read
    // from Accepted.
    EXPECT_EQ(platform::ConsentService::Current().Status(), platform::ConsentStatus::Obtained);
    EXPECT_EQ(platform::LocalConsent::Accepted(), std::optional<bool>(false));
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
    // Asked again (as a later start would): the stored answer stands and no form shows.
    ConsentMgr::Instance().Init();
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(log.Count("Initializing Ads"), 1u) << "started exactly once";
}

TEST_F(ConsentTest, BeforeTheFourteenthOfJanuary2024NoConsentIsGathered) {
    // One hour before the date from which consent is gathered. The settings still say "ask", so it
    // is the date alone that keeps the form away.
    platform::Time::SetClock(std::make_unique<platform::ManualClock>(sys_days{2024y / January / 13} + 23h));
    StartBundle();
    EXPECT_TRUE(log.Contains(" SDKBundle/ConsentMgr: Not Time Show Ads gathering consent."));
    EXPECT_EQ(formsShown, 0);
    EXPECT_TRUE(AdManager::IsStarted());
}

// Fails the first step at once, inside the call, while the form step would succeed. The logged
// error can therefore come from the info update alone.
class FailingConsent final : public platform::ConsentService {
public:
    [[nodiscard]] platform::ConsentStatus Status() const override { return platform::ConsentStatus::Unknown; }
    void RequestInfoUpdate(bool, Completion done) override {
        done(std::string("no answer from the service"));
    }
    void LoadAndShowFormIfRequired(Completion done) override { done(std::nullopt); }
};

TEST_F(ConsentTest, AFailureIsLoggedAndTheAdsStartAnyway) {
    FailingConsent failing;
    platform::ConsentService::Install(&failing);
    StartBundle();
    // Install was given the address of a local object, so it is taken back before that object is
    // destroyed at the end of the test.
    platform::ConsentService::Install(nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        " SDKBundle/ConsentMgr: Failed to gather consent with error: no answer from the service"));
    EXPECT_TRUE(AdManager::IsStarted());
    EXPECT_EQ(log.Count("Initializing Ads"), 1u);
}
