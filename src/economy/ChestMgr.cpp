// ChestMgr: chest count in the preferences, the price curve and what the coin balance affords.
#include "economy/ChestMgr.hpp"

#include "economy/CurrencyMgr.hpp"
#include "frame/Send.hpp"
#include "frame/ToolMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/Saturating.hpp"
#include "persistence/SaveSchedule.hpp"
#include "platform/core/Log.hpp"
#include "puzzle/GameDataMgr.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>

void ChestMgr::Init() {
    int opened = LocalSave::GetInt(HASOPENTIME, 0);
    if (opened < 0) {
        // Priced as it stands the count would make the chest free (or cost a negative amount).
        platform::Log::Warning("HASOPENTIME holds {0}, which cannot be a count of chests; reading it as 0",
                               opened);
        opened = 0;
    }
    SetHasOpenTime(opened);
    Send::RegisterMsg(SendType::GoldAllChange, BroadcastCallBack(this, &ChestMgr::OnGoldAllChange));
}

void ChestMgr::SetHasOpenTime(int n) {
    m_hasOpenTime = n;
    chestOpenMaxProcess = PriceAfter(std::clamp(n, 0, MaxPricedOpenTime));
    LocalSave::SetInt(HASOPENTIME, n);
}

int ChestMgr::PriceAfter(int n) {
    return ToolMgr::Instance().GetValue(5000, 5000, 3, n);
}

float ChestMgr::Process() const {
    return static_cast<float>(CurrencyMgr::Instance().Gold() / chestOpenMaxProcess);
}

bool ChestMgr::CanOpen() const {
    return CurrencyMgr::Instance().Gold() >= chestOpenMaxProcess;
}

int ChestMgr::OpenChance() const {
    const double chances = std::trunc(std::trunc(CurrencyMgr::Instance().Gold()) / chestOpenMaxProcess);
    return static_cast<int>(std::clamp(chances, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void ChestMgr::OnGoldAllChange(BroadcastPayload&) {}

std::vector<int> ChestMgr::OpenChest() {
    // A stored count below -2 (tampered preferences) would ask for a negative number of props: give none.
    std::vector<int> parts = ToolMgr::Instance().RandomDivideNum(std::max(m_hasOpenTime + 2, 0), 3);
    std::optional<PropCtr<PropType>>& stock = GameDataMgr::Instance().propCtr;
    assert(stock && "ChestMgr::OpenChest: run GameDataMgr::Init first, it creates the prop stock");
    if (stock && parts.size() == 3) {
        stock->Get(PropType::Freeze).Add(parts[0]);
        stock->Get(PropType::Reorder).Add(parts[1]);
        stock->Get(PropType::Prompt).Add(parts[2]);
    }
    const int price = chestOpenMaxProcess;
    SetHasOpenTime(SaturatingAdd(m_hasOpenTime, 1));
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetGold(wallet.Gold() - price);
    SaveSchedule::Request(SaveMoment::Chest);
    return parts;
}
