// LevelSnapshot: taking the level in play, and its JSON form.
#include "puzzle/LevelSnapshot.hpp"

#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"
#include "puzzle/ComboCTR.hpp"
#include "puzzle/GameMgr.hpp"
#include "puzzle/TimeCTR.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

using nlohmann::json;

// A fruit kind or an empty slot; nothing a level deals is beyond this.
constexpr int32_t kMaxFruitKind = 4096;
// A queue or layout longer than the largest level's is not one of ours.
constexpr size_t kMaxList = static_cast<size_t>(GameMgr::MaxFruitGroups) * 4;

// Copies a running level into plain values, writes them as JSON and reads them back under strict
// checks. Take reads the game without changing it, ToText and FromText share one set of key names,
// and Fits compares the result with the level about to start. Reading is all or nothing: a missing
// key, a wrong type or a value out of range ends in an empty result with a reason. The helpers
// report bad values by throwing, and FromText turns that into the same kind of refusal.
bool SlotValue(int32_t value) {
    return value >= -1 && value < kMaxFruitKind;
}

// Writes all three props, with 0 for one missing from the map, because PropsFrom requires every
// name to be present.
json PropsJson(const std::map<PropType, int>& props) {
    json out = json::object();
    for (PropType type : {PropType::Prompt, PropType::Freeze, PropType::Reorder}) {
        const auto found = props.find(type);
        out[std::string(Name(type))] = found != props.end() ? found->second : 0;
    }
    return out;
}

std::map<PropType, int> PropsFrom(const json& in) {
    std::map<PropType, int> props;
    for (PropType type : {PropType::Prompt, PropType::Freeze, PropType::Reorder}) {
        // A missing name throws here, and so does a value that is not a number; FromText catches
        // both.
        const int count = in.at(std::string(Name(type))).get<int>();
        if (count < 0 || count > 1000) {
            throw std::out_of_range(fmt::format("{0} count {1}", Name(type), count));
        }
        props[type] = count;
    }
    return props;
}

// Used for the start layout and both truck queues. The text in what names the list in the reason
// given for a refusal.
std::vector<int32_t> SlotList(const json& in, const char* what) {
    std::vector<int32_t> list = in.get<std::vector<int32_t>>();
    if (list.size() > kMaxList || !std::all_of(list.begin(), list.end(), SlotValue)) {
        throw std::out_of_range(fmt::format("{0} holds values no level deals", what));
    }
    return list;
}

}  // namespace

// Copies the state as it stands between two frames. Everything goes into the snapshot's own
// containers, so play can go on while the text is written.
LevelSnapshot LevelSnapshot::Take(const GameMgr& game, int level) {
    LevelSnapshot shot;
    shot.level = level;
    const Chessboard& board = *game.chessboard;
    shot.enablePlateNum = board.EnablePlateNum();
    for (size_t i = 0; i < board.plates.size(); ++i) {
        shot.fruits[i] = board.plates[i].Fruits;
        // The remaining lock count is stored, and ContinueGame hands it back to Lock.
        shot.locks[i] = board.plates[i].UnlockTime();
    }
    // The fruit in the finger belongs where it was picked up.
    if (game.ClickDownFruitType >= 0 && game.ClickDownPlateIndex >= 0 &&
        game.ClickDownPlateIndex < static_cast<int>(shot.fruits.size())) {
        // Changes only the copy; in the game the fruit stays in the finger.
        auto& plate = shot.fruits[static_cast<size_t>(game.ClickDownPlateIndex)];
        const size_t slot = static_cast<size_t>(std::clamp(game.ClickDownFruitPosIndex, 0, 3));
        // The old slot is preferred, else the first empty one is used. A 9 picked up from slot 2
        // of {4, 4, 9, 6} leaves {4, 4, -1, 6}, and the copy becomes {4, 4, 9, 6} again.
        auto free = plate[slot] < 0 ? plate.begin() + static_cast<std::ptrdiff_t>(slot)
                                    : std::find(plate.begin(), plate.end(), -1);
        if (free != plate.end()) {
            *free = game.ClickDownFruitType;
        }
    }
    shot.initList = board.LogInitList;
    // No lock table and an empty one are different states, and the optional keeps them apart.
    if (board.logLockDic) {
        shot.initLocks.emplace(board.logLockDic->begin(), board.logLockDic->end());
    }
    const CarData& truck = *game.CarData;
    shot.truckFruits = truck.Fruits;
    shot.truckRemain = truck.RemainFruit;
    shot.truckDelivered = truck.HasBoxNum;
    shot.truckLength = truck.AllFruit;
    shot.clock = game.timeCTR->Timer();
    shot.clockMax = game.timeCTR->MaxTime;
    shot.freeze = game.timeCTR->freezeTimer;
    shot.combo = game.ComboCTR->Combo;
    shot.comboTime = game.ComboCTR->ComboTime;
    shot.props = game.propNum;
    shot.propsTakenIn = game.propNum_Init;
    shot.gold = game.Gold;
    shot.diamond = game.Diamond;
    shot.startGold = game.StartCurrentGold;
    // Only steps still running count. ContinueGame performs this many unlocks at once, so a
    // finished one must not be included.
    shot.pendingLockSteps =
        static_cast<int>(std::count_if(game.pendingUnlockSteps.begin(), game.pendingUnlockSteps.end(),
                                       [](const platform::RoutineHandle& step) { return step.IsRunning(); }));
    return shot;
}

// Every key here is read by the same name in FromText. A key renamed on one side alone would make
// every saved level unreadable.
std::string LevelSnapshot::ToText() const {
    json plates = json::array();
    for (size_t i = 0; i < fruits.size(); ++i) {
        plates.push_back({{"fruits", fruits[i]}, {"lock", locks[i]}});
    }
    json out = {
        {"version", Version},
        {"level", level},
        {"plates_in_play", enablePlateNum},
        {"plates", plates},
        {"start_layout", initList},
        {"truck",
         {{"fruits", truckFruits},
          {"remain", truckRemain},
          {"delivered", truckDelivered},
          {"length", truckLength}}},
        {"clock", {{"seconds", clock}, {"max", clockMax}, {"freeze", freeze}}},
        {"combo", {{"count", combo}, {"seconds", comboTime}}},
        {"props", PropsJson(props)},
        {"props_taken_in", PropsJson(propsTakenIn)},
        {"coins", gold},
        {"diamonds", diamond},
        {"wallet_at_start", startGold},
        {"pending_lock_steps", pendingLockSteps},
    };
    // The key is left out when there was no lock table, and FromText takes its absence to mean
    // just that.
    if (initLocks) {
        json locksAtStart = json::array();
        for (const auto& [plate, count] : *initLocks) {
            // Each lock becomes a two-element array, plate first and count second.
            locksAtStart.push_back({plate, count});
        }
        out["start_locks"] = locksAtStart;
    }
    return out.dump();
}

// All the reading happens inside the try block, so broken JSON, a missing key and the helpers'
// range errors all end as a refusal. The snapshot is returned only after the last check, and
// nothing half read gets out.
std::optional<LevelSnapshot> LevelSnapshot::FromText(std::string_view text, std::string& why) {
    try {
        const json in = json::parse(text);
        // Checked before any other field, because the meaning of the rest depends on the version.
        const int version = in.at("version").get<int>();
        if (version != Version) {
            why = fmt::format("version {0}, this game reads {1}", version, Version);
            return std::nullopt;
        }
        LevelSnapshot shot;
        shot.level = in.at("level").get<int>();
        shot.enablePlateNum = in.at("plates_in_play").get<int>();
        // Comes before the start locks are read, since their plate numbers are checked against
        // this count.
        if (shot.level < 1 || shot.enablePlateNum < 1 || shot.enablePlateNum > GameMgr::MaxPlateNum) {
            why = "a level or a number of plates no level has";
            return std::nullopt;
        }
        const json& plates = in.at("plates");
        // The list must match the fixed array exactly, as the loop below uses one index for both.
        if (!plates.is_array() || plates.size() != shot.fruits.size()) {
            why = "not sixteen plates";
            return std::nullopt;
        }
        for (size_t i = 0; i < shot.fruits.size(); ++i) {
            shot.fruits[i] = plates[i].at("fruits").get<std::array<int32_t, 4>>();
            shot.locks[i] = plates[i].at("lock").get<int32_t>();
            if (!std::all_of(shot.fruits[i].begin(), shot.fruits[i].end(), SlotValue) || shot.locks[i] < 0 ||
                shot.locks[i] > 1000) {
                why = fmt::format("plate {0} holds values no level deals", i);
                return std::nullopt;
            }
        }
        shot.initList = SlotList(in.at("start_layout"), "the start layout");
        if (in.contains("start_locks")) {
            // Created before the loop, so an empty list still counts as a lock table.
            shot.initLocks.emplace();
            for (const json& entry : in.at("start_locks")) {
                const auto plate = entry.at(0).get<int32_t>();
                const auto count = entry.at(1).get<int32_t>();
                if (plate < 0 || plate >= shot.enablePlateNum || count < 0 || count > 1000) {
                    why = "a start lock on a plate out of play";
                    return std::nullopt;
                }
                shot.initLocks->emplace_back(plate, count);
            }
        }
        const json& truck = in.at("truck");
        shot.truckFruits = SlotList(truck.at("fruits"), "the truck queue");
        shot.truckRemain = SlotList(truck.at("remain"), "the truck queue");
        shot.truckDelivered = truck.at("delivered").get<int>();
        shot.truckLength = truck.at("length").get<int>();
        // The queue must hold at least the stated length, and delivered may run up to 8 past it:
        // with a length of 40, the remaining queue needs 40 entries or more, 48 delivered is
        // accepted and 49 is refused.
        if (shot.truckLength < 0 || static_cast<size_t>(shot.truckLength) > shot.truckRemain.size() ||
            shot.truckDelivered < 0 || shot.truckDelivered > shot.truckLength + 8) {
            why = "a truck queue that does not add up";
            return std::nullopt;
        }
        const json& clock = in.at("clock");
        shot.clock = clock.at("seconds").get<int>();
        shot.clockMax = clock.at("max").get<int>();
        shot.freeze = clock.at("freeze").get<int>();
        const json& combo = in.at("combo");
        shot.combo = combo.at("count").get<int>();
        shot.comboTime = combo.at("seconds").get<float>();
        // A clock above its own maximum is refused, for example 90 seconds with a maximum of 60.
        // The finite test stands beside the range test because every comparison with NaN is false,
        // so the range alone would let it through.
        if (shot.clock < 0 || shot.clockMax < shot.clock || shot.freeze < 0 || shot.combo < 0 ||
            !std::isfinite(shot.comboTime) || shot.comboTime < 0.0f || shot.comboTime > 15.0f) {
            why = "a clock or combo no level has";
            return std::nullopt;
        }
        shot.props = PropsFrom(in.at("props"));
        shot.propsTakenIn = PropsFrom(in.at("props_taken_in"));
        shot.gold = in.at("coins").get<int>();
        shot.diamond = in.at("diamonds").get<int>();
        shot.startGold = in.at("wallet_at_start").get<int>();
        shot.pendingLockSteps = in.at("pending_lock_steps").get<int>();
        // The upper limit also bounds the loop of unlocks in ContinueGame. The wallet at the start
        // may be negative, because StartGame limits it only to the range of int.
        if (shot.gold < 0 || shot.diamond < 0 || shot.pendingLockSteps < 0 || shot.pendingLockSteps > 64) {
            why = "counts below zero";
            return std::nullopt;
        }
        return shot;
    } catch (const std::exception& error) {
        why = fmt::format("unreadable ({0})", error.what());
        return std::nullopt;
    }
}

// Kept apart from FromText because it needs the game's present level and not just the text. A
// snapshot can be sound in itself and still belong to a level already left behind. The level is
// compared first, so the second reason can name one level for both plate counts.
bool LevelSnapshot::Fits(int currentLevel, int currentPlates, std::string& why) const {
    if (level != currentLevel) {
        why = fmt::format("it is of level {0}, the game is at level {1}", level, currentLevel);
        return false;
    }
    if (enablePlateNum != currentPlates) {
        why =
            fmt::format("it has {0} plates in play, level {1} has {2}", enablePlateNum, level, currentPlates);
        return false;
    }
    return true;
}
