// KoSDKTime: minutes of play and the day of play since the first launch, stored and reported.
#pragma once

#include "frame/SingletonComponent.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// On the bundle's root object. Start reads (or, on the first launch, writes) the counters; every frame
// adds game time, and each 60 s of it counts one minute until 300 minutes.
class KoSDKTime : public SingletonComponent<KoSDKTime> {
public:
    static constexpr std::string_view TypeName = "KoSDKTime";
    static constexpr int MINUTES = 60;
    static constexpr int TIME_LIMIT = 300;
    static constexpr std::string_view MINUTES_EVENT = "minutes";
    static constexpr std::string_view THOUSAND_MINUTES_EVENT = "minutes_thousand";
    static constexpr std::string_view COUNT_MINUTE_KEY = "KOSDK_COUNT_MINUTE_KEY";
    static constexpr std::string_view FIRST_KOSDK_TIME_KEY = "KOSDK_FIRST_TIME_KEY";
    static constexpr std::string_view COUNT_DAY_KEY = "KOSDK_COUNT_DAY_KEY";

    using Date = std::chrono::sys_seconds;

    // Seconds of play gathered towards the next minute.
    float countTime = 0.0f;

    [[nodiscard]] int CountMinutes() const { return m_countMinutes; }
    void CountMinutes(int value);
    [[nodiscard]] Date FirstTime() const { return m_firstTime; }
    void FirstTime(Date value);
    [[nodiscard]] int CountDayKey() const { return m_countDayKey; }
    void CountDayKey(int value);
    // Whole days from the first launch to today's UTC date.
    [[nodiscard]] int CheckDay() const;

    // The en-US general date-and-time text: "12/25/2026 12:00:00 AM".
    [[nodiscard]] static std::string FormatDate(Date date);
    // Reads that text (the time part may be left out); nothing when it is not such a text.
    [[nodiscard]] static std::optional<Date> ParseDate(std::string_view text);
    // Today's UTC date at midnight.
    [[nodiscard]] static Date TodayUtc();

    [[nodiscard]] std::unique_ptr<platform::Component> Clone() const override;

    // The per-frame step (Update runs it).
    void FrameStep();

protected:
    void Start() override;
    void Update() override { FrameStep(); }

private:
    void ReportMinute();

    int m_countMinutes = -1;
    Date m_firstTime{};
    int m_countDayKey = 0;
};
