// KoSDKTime: the stored counters, the en-US date text and the minute reports.
#include "SDKBundle/Internal/KoSDKTime.hpp"

#include "SDKBundle/Internal/KoLog.hpp"
#include "SDKBundle/SDKBundle.hpp"
#include "persistence/LocalSave.hpp"
#include "platform/core/Time.hpp"

#include <fmt/format.h>

#include <cctype>
#include <locale>

namespace {

// Reads an unsigned number at text[pos]; false when there is none.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
    const size_t start = pos;
    value = 0;
    // At most five digits are taken, which keeps value at 99999 or less, well inside int. A sixth
    // digit stays at pos and makes the caller's next Expect fail.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 5) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

// Steps over c only if it is the next character; on a mismatch or at the end of the text pos stays
// where it was.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

// Splits the date into its day and the time since midnight, padding only minutes and seconds:
// 15:04:05 on 14 January 2024 becomes "1/14/2024 3:04:05 PM". ParseDate reads this form back, so
// the two have to change together.
std::string KoSDKTime::FormatDate(Date date) {
    using namespace std::chrono;
    const sys_days day = floor<days>(date);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> time(date - day);
    const int hour24 = static_cast<int>(time.hours().count());
    // Hours 0 and 12 both leave no remainder and are written as 12; AM or PM tells them apart.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return fmt::format("{0}/{1}/{2} {3}:{4:02}:{5:02} {6}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hour12,
                       time.minutes().count(), time.seconds().count(), hour24 < 12 ? "AM" : "PM");
}

std::optional<KoSDKTime::Date> KoSDKTime::ParseDate(std::string_view text) {
    using namespace std::chrono;
    size_t pos = 0;
    int month = 0;
    int day = 0;
    int yearValue = 0;
    if (!ReadNumber(text, pos, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, yearValue)) {
        return std::nullopt;
    }
    const year_month_day ymd{year{yearValue}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Needed before the conversion to sys_days, which would quietly turn 2/30/2024 into 1 March.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // The time is optional: a text that ends after the year means midnight, but anything following
    // it must be a complete 12-hour time.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, hour) || !Expect(text, pos, ':') ||
            !ReadNumber(text, pos, minute) || !Expect(text, pos, ':') || !ReadNumber(text, pos, second) ||
            !Expect(text, pos, ' ')) {
            return std::nullopt;
        }
        const std::string_view half = text.substr(pos);
        if ((half != "AM" && half != "PM") || hour < 1 || hour > 12 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        // Taking the remainder first turns 12 into 0, so 12 AM gives 0, 12 PM gives 12 and 3 PM
        // gives 15.
        hour = hour % 12 + (half == "PM" ? 12 : 0);
    }
    return Date{sys_days(ymd)} + hours(hour) + minutes(minute) + seconds(second);
}

KoSDKTime::Date KoSDKTime::TodayUtc() {
    using namespace std::chrono;
    return Date{floor<days>(platform::Time::NowUtc())};
}

// Field and saved copy change together, here and in the next two setters, so a later Start resumes
// from the last value.
void KoSDKTime::CountMinutes(int value) {
    m_countMinutes = value;
    LocalSave::SetInt(COUNT_MINUTE_KEY, value);
}

void KoSDKTime::FirstTime(Date value) {
    m_firstTime = value;
    LocalSave::SetString(FIRST_KOSDK_TIME_KEY, FormatDate(value));
}

void KoSDKTime::CountDayKey(int value) {
    m_countDayKey = value;
    LocalSave::SetInt(COUNT_DAY_KEY, value);
}

int KoSDKTime::CheckDay() const {
    using namespace std::chrono;
    // With a first date of the 14th at midnight, the 16th gives 2. A device clock set back gives a
    // negative number, which the <= 0 tests treat like the first day.
    return static_cast<int>(floor<days>(TodayUtc() - m_firstTime).count());
}

void KoSDKTime::Start() {
    std::locale::global(std::locale::classic());
    m_countDayKey = LocalSave::GetInt(COUNT_DAY_KEY, 0);
    m_countMinutes = LocalSave::GetInt(COUNT_MINUTE_KEY, -1);
    // The default of -1 marks a first run, since saved counts start at 0. The other branch stores
    // 0 and so ends that state.
    if (m_countMinutes >= 0) {
        const std::string text = LocalSave::GetString(FIRST_KOSDK_TIME_KEY, FormatDate(TodayUtc()));
        if (std::optional<Date> parsed = ParseDate(text)) {
            m_firstTime = *parsed;
        } else {
            KoLog::LogE("KoSDKTime",
                        "The first play date '" + text + "' cannot be read; it starts again today");
            FirstTime(TodayUtc());
        }
    } else {
        FirstTime(TodayUtc());
        CountMinutes(0);
        ReportMinute();
    }
    // Once above zero the day number is final: if the first launch after day zero comes three days
    // later, it stays 3.
    if (m_countDayKey <= 0) {
        CountDayKey(CheckDay());
    }
}

void KoSDKTime::ReportMinute() {
    SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, {m_countMinutes});
    // Minutes 0 to 50 are also sent as MINUTES_EVENT while no later day has been recorded; after
    // that only the first event goes out.
    if (m_countDayKey <= 0 && m_countMinutes <= 50) {
        SDKBundle::TrackCustomEvent(MINUTES_EVENT, {m_countMinutes});
    }
}

void KoSDKTime::FrameStep() {
    // Counting and reporting stop for good once the count reaches TIME_LIMIT.
    if (m_countMinutes > TIME_LIMIT - 1) {
        return;
    }
    countTime += platform::Time::DeltaTime();
    if (countTime >= static_cast<float>(MINUTES)) {
        // The overshoot is dropped rather than carried over, so a counted step can last up to a
        // frame longer than MINUTES.
        countTime = 0.0f;
        CountMinutes(m_countMinutes + 1);
        ReportMinute();
        // Checked after the report, so the step that first finds a new day is still reported under
        // the old day number.
        if (m_countDayKey <= 0) {
            CountDayKey(CheckDay());
        }
    }
}

std::unique_ptr<platform::Component> KoSDKTime::Clone() const {
    return std::make_unique<KoSDKTime>(*this);
}
