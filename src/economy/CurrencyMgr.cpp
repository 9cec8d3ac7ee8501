// CurrencyMgr: wallet values as decimal texts in the preferences store, and their bus messages.
#include "economy/CurrencyMgr.hpp"

#include "frame/Send.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ParseNumber.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The stored form: the number without decimals (rounded half away from zero), never "-0".
std::string ToWholeText(double value) {
    return fmt::format("{:.0f}", std::round(value) + 0.0);
}

// Lenient read of a stored balance: surrounding spaces and a leading '+' are accepted; anything that is
// not a finite number reads as 0.
double ParseStored(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return 0.0;
    }
    if (text[begin] == '+' && begin < end) {
        ++begin;
    }
    double value = 0.0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    auto [ptr, ec] = platform::ParseNumber(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

double ReadStored(std::string_view key) {
    return ParseStored(LocalSave::GetString(key, "0"));
}

// Within ±MaxBalance (NaN reads as 0).
double Bound(double value) {
    if (std::isnan(value)) {
        return 0.0;
    }
    return std::clamp(value, -CurrencyMgr::MaxBalance, CurrencyMgr::MaxBalance);
}

// Nearest whole number, halves to even (the default rounding mode), within ±MaxBalance; -0 becomes 0.
double RoundWhole(double value) {
    return Bound(std::nearbyint(value)) + 0.0;
}

double ReadBalance(std::string_view key) {
    const double stored = ReadStored(key);
    const double bounded = Bound(stored);
    if (bounded != stored) {
        platform::Log::Warning("Balance \"{0}\" holds {1}; reading it as {2}", key, stored, bounded);
    }
    return bounded;
}

}  // namespace

void CurrencyMgr::Init() {
    m_gold = ReadBalance(GOLD);
    m_diamond = ReadBalance(DIAMOND_KEY);
    m_goldAll = ReadBalance(GOLDALL);
}

void CurrencyMgr::SetGold(double value) {
    const double old = m_gold;
    m_gold = RoundWhole(value);
    LocalSave::SetString(GOLD, ToWholeText(m_gold));
    const double change = value - old;
    Send::SendMsg(SendType::GoldChange, {std::any(change), std::any(m_gold)});
    if (change > 0) {
        AddGoalAll(change);
    }
}

void CurrencyMgr::SetDiamond(double value) {
    const double old = m_diamond;
    m_diamond = RoundWhole(value);
    LocalSave::SetString(DIAMOND_KEY, ToWholeText(m_diamond));
    if (m_diamond < old) {
        SaveSchedule::Request(SaveMoment::DiamondsSpent);
    }
    Send::SendMsg(SendType::DiamondChange);
}

void CurrencyMgr::AddGoalAll(double Add) {
    m_goldAll = Bound(m_goldAll + Add);
    LocalSave::SetString(GOLDALL, ToWholeText(m_goldAll));
    Send::SendMsg(SendType::GoldAllChange, {std::any(m_goldAll), std::any(Add)});
}
