// A write that fails again and again is logged once, then counted: the count is told once, at the next
// success or when the run ends, instead of one line per attempt.
#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FailureStreak {
public:
    // Records a failure. True for the first of a streak (the caller logs it in full); the later ones
    // are only counted.
    bool Failed(std::string_view reason) {
        m_lastReason.assign(reason);
        return m_failures++ == 0;
    }
    // Ends the streak after a success (recovered) or at the end of the run. The line to log when
    // failures followed the first, e.g. "Saving preferences to <file> failed again 145 times (database
    // or disk is full) before a save went through"; nothing otherwise.
    std::optional<std::string> End(std::string_view what, bool recovered) {
        const size_t again = m_failures > 0 ? m_failures - 1 : 0;
        m_failures = 0;
        if (again == 0) {
            return std::nullopt;
        }
        return fmt::format("{0} failed again {1} time{2} ({3}){4}", what, again, again == 1 ? "" : "s",
                           m_lastReason,
                           recovered ? " before a save went through" : ", the last one included");
    }
    // Failing now: the last attempt failed.
    [[nodiscard]] bool Failing() const { return m_failures > 0; }
    // The reason of the last failure of the streak (empty when not failing).
    [[nodiscard]] std::string_view LastReason() const {
        return Failing() ? m_lastReason : std::string_view();
    }

private:
    size_t m_failures = 0;
    std::string m_lastReason;
};

}  // namespace platform
