// The board model: plate access, filling, locks and the restart of a level.
#include "puzzle/Chessboard.hpp"

#include <algorithm>
#include <any>
#include <cassert>
#include <cstddef>
#include <span>

#include "frame/Send.hpp"
#include "puzzle/GameMgr.hpp"

static_assert(std::tuple_size_v<decltype(Chessboard::plates)> == GameMgr::MaxPlateNum);

namespace {
// Plates in play, bounded by the board even if the field was set out of range.
int32_t PlatesInPlay(int32_t enablePlateNum) {
    return std::clamp(enablePlateNum, 0, GameMgr::MaxPlateNum);
}
}  // namespace

void Chessboard::SetEnablePlateNum(int32_t value) {
    assert(value >= 0 && value <= GameMgr::MaxPlateNum && "enablePlateNum is 0 to 16");
    enablePlateNum = value;
}

Plate* Chessboard::Get(int32_t index) {
    if (index < 0 || index >= PlatesInPlay(enablePlateNum)) {
        return nullptr;
    }
    return &plates[static_cast<std::size_t>(index)];
}

Plate& Chessboard::GetNoCondition(int32_t index) {
    return plates.at(static_cast<std::size_t>(index));  // a negative index wraps high and throws too
}

void Chessboard::InitChessBoard(const std::vector<int32_t>& Fruits) {
    LogInitList = Fruits;
    fillIn(LogInitList);
}

void Chessboard::fillIn(const std::vector<int32_t>& Fruits) {
    const int32_t inPlay = PlatesInPlay(enablePlateNum);
    assert(Fruits.size() >= static_cast<std::size_t>(inPlay) * GameMgr::PerPlateFruitNum &&
           "fillIn needs four entries per plate in play");
    const std::span<const int32_t> all(Fruits);
    for (int32_t i = 0; i < inPlay; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) * GameMgr::PerPlateFruitNum;
        if (first >= all.size()) {
            break;  // a short list (a caller error) fills what it has rather than reading past its end
        }
        const std::size_t count = std::min<std::size_t>(GameMgr::PerPlateFruitNum, all.size() - first);
        plates[static_cast<std::size_t>(i)].fillin(all.subspan(first, count));
    }
}

void Chessboard::Lock(const LockMap* _logLockDic) {
    if (_logLockDic == nullptr) {
        return;
    }
    if (!logLockDic || &*logLockDic != _logLockDic) {
        logLockDic = *_logLockDic;
    }
    for (auto& plate : plates) {
        plate.Lock(0);
    }
    for (const auto& [index, count] : *logLockDic) {
        Plate* plate = Get(index);
        assert(plate != nullptr && "lock map keys name plates in play");
        if (plate != nullptr) {
            plate->Lock(count);
        }
    }
}

void Chessboard::UnlockOnce(int32_t /*DoUnlockPlate*/) {
    for (std::size_t i = 0; i < plates.size(); ++i) {
        if (plates[i].UnlockOnce()) {
            Send::SendMsg(SendType::PlateLockChange, {std::any(static_cast<int32_t>(i))});
        }
    }
}

bool Chessboard::isEmpty() const {
    return std::all_of(plates.begin(), plates.end(), [](const Plate& plate) { return plate.IsEmpty(); });
}

void Chessboard::ClearPlate() {
    for (auto& plate : plates) {
        plate.Clear();
    }
}

void Chessboard::ReGame() {
    fillIn(LogInitList);
    Lock(logLockDic ? &*logLockDic : nullptr);
}

bool Chessboard::HasMove() const {
    const int inPlay = PlatesInPlay(enablePlateNum);
    int withFruit = 0;
    int withRoom = 0;
    int both = 0;  // plates that are both: a move needs a source and a target that differ
    for (int i = 0; i < inPlay; ++i) {
        const Plate& plate = plates[static_cast<std::size_t>(i)];
        if (plate.islock()) {
            continue;
        }
        const bool fruit =
            std::any_of(plate.Fruits.begin(), plate.Fruits.end(), [](int32_t type) { return type >= 0; });
        const bool room =
            std::any_of(plate.Fruits.begin(), plate.Fruits.end(), [](int32_t type) { return type < 0; });
        withFruit += fruit ? 1 : 0;
        withRoom += room ? 1 : 0;
        both += fruit && room ? 1 : 0;
    }
    // Some source and some target, and not only the one plate that is both.
    return withFruit > 0 && withRoom > 0 && !(withFruit == 1 && withRoom == 1 && both == 1);
}
