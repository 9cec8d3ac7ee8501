// PlanBoard: the bot's own copy of a running level and a quick, instant version of the move rules.
#include "autoplay/PlanBoard.hpp"

#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"

#include <algorithm>
#include <cassert>

bool PlanPlate::IsEmpty() const {
    return std::all_of(fruits.begin(), fruits.end(), [](int32_t fruit) { return fruit < 0; });
}

// The test on the first slot keeps four empty slots, which are equal too, from passing as a box.
bool PlanPlate::CanBox() const {
    return fruits[0] >= 0 &&
           std::all_of(fruits.begin(), fruits.end(), [&](int32_t f) { return f == fruits[0]; });
}

// Gives the lowest empty slot, or -1 on a full plate.
int PlanPlate::FreeSlot() const {
    for (int slot = 0; slot < 4; ++slot) {
        if (fruits[static_cast<size_t>(slot)] < 0) {
            return slot;
        }
    }
    return -1;
}

int PlanPlate::FruitCount() const {
    return static_cast<int>(std::count_if(fruits.begin(), fruits.end(), [](int32_t f) { return f >= 0; }));
}

// The returned board keeps a pointer to queueOut and reads its refills from there, so the caller
// must keep that vector alive and in place for as long as the board or a copy of it is used.
PlanBoard PlanBoard::FromModel(const Chessboard& board, const CarData& truck,
                               const std::vector<int>& pendingPlates, std::vector<int32_t>& queueOut,
                               int refillDue) {
    queueOut.clear();
    const size_t delivered = static_cast<size_t>(std::max(truck.HasBoxNum, 0));
    // The shorter of the two lists sets the end. With 8 entries delivered and a length of 20, the
    // last 12 are copied; if everything is delivered the queue stays empty.
    const size_t length = std::min(truck.RemainFruit.size(), truck.Fruits.size());
    if (delivered < length) {
        queueOut.assign(truck.RemainFruit.begin() + static_cast<std::ptrdiff_t>(delivered),
                        truck.RemainFruit.begin() + static_cast<std::ptrdiff_t>(length));
    }
    PlanBoard plan(&queueOut, 0);
    plan.plateCount = std::clamp(board.EnablePlateNum(), 0, static_cast<int>(plan.plates.size()));
    for (int i = 0; i < plan.plateCount; ++i) {
        const Plate& source = board.plates[static_cast<size_t>(i)];
        PlanPlate& plate = plan.plates[static_cast<size_t>(i)];
        std::copy(source.Fruits.begin(), source.Fruits.end(), plate.fruits.begin());
        plate.lock = source.UnlockTime();
    }
    // Refills already on their way are played at once, in the order given, since each takes the
    // next four entries. A plate that holds fruit is passed over, so an index listed twice does
    // not overwrite what the first refill brought.
    for (int index : pendingPlates) {
        if (index < 0 || index >= plan.plateCount) {
            continue;
        }
        PlanPlate& plate = plan.plates[static_cast<size_t>(index)];
        if (plate.IsEmpty() && plan.HasOtherFruit(index)) {
            plan.Refill(index);
            plate.pending = true;
        }
    }
    // A due refill is taken over only for a usable, empty plate in range.
    if (refillDue >= 0 && refillDue < plan.plateCount &&
        plan.plates[static_cast<size_t>(refillDue)].Usable() &&
        plan.plates[static_cast<size_t>(refillDue)].IsEmpty()) {
        plan.refillDue = refillDue;
    }
    return plan;
}

bool PlanBoard::IsLegal(const PlannedMove& move) const {
    // The ranges are checked first because the lines below index with these values.
    if (move.fromPlate < 0 || move.fromPlate >= plateCount || move.toPlate < 0 ||
        move.toPlate >= plateCount || move.fromPlate == move.toPlate || move.fromSlot < 0 ||
        move.fromSlot > 3 || move.toSlot < 0 || move.toSlot > 3) {
        return false;
    }
    const PlanPlate& from = plates[static_cast<size_t>(move.fromPlate)];
    const PlanPlate& to = plates[static_cast<size_t>(move.toPlate)];
    return from.Usable() && to.Usable() && from.fruits[static_cast<size_t>(move.fromSlot)] >= 0 &&
           to.fruits[static_cast<size_t>(move.toSlot)] < 0;
}

// Lists one drag per fruit type and target plate, into the target's first free slot, because slot
// order does not matter to the rules. A plate holding 1, 1, 2 and a gap, with two other usable
// plates that have room, gives four drags instead of six.
void PlanBoard::LegalMoves(std::vector<PlannedMove>& out) const {
    out.clear();
    for (int from = 0; from < plateCount; ++from) {
        const PlanPlate& source = plates[static_cast<size_t>(from)];
        if (!source.Usable()) {
            continue;
        }
        for (int slot = 0; slot < 4; ++slot) {
            const int32_t fruit = source.fruits[static_cast<size_t>(slot)];
            // One move per fruit type: equal fruits on a plate are interchangeable.
            bool seen = fruit < 0;
            for (int earlier = 0; earlier < slot && !seen; ++earlier) {
                seen = source.fruits[static_cast<size_t>(earlier)] == fruit;
            }
            if (seen) {
                continue;
            }
            for (int to = 0; to < plateCount; ++to) {
                const PlanPlate& target = plates[static_cast<size_t>(to)];
                if (to == from || !target.Usable()) {
                    continue;
                }
                const int free = target.FreeSlot();
                if (free >= 0) {
                    out.push_back({from, slot, to, free});
                }
            }
        }
    }
}

// Plays the drop, then the refill of a plate it emptied, then the refill left over from the last
// box, and only then looks for a new box. Both refills read the same queue, so changing their
// order changes which fruits land where. Returns the number of boxes made, 0 or 1.
int PlanBoard::Apply(const PlannedMove& move) {
    assert(IsLegal(move) && "PlanBoard::Apply: the move is not legal on this board");
    PlanPlate& from = plates[static_cast<size_t>(move.fromPlate)];
    PlanPlate& to = plates[static_cast<size_t>(move.toPlate)];
    const int32_t fruit = from.fruits[static_cast<size_t>(move.fromSlot)];
    from.fruits[static_cast<size_t>(move.fromSlot)] = -1;
    to.fruits[static_cast<size_t>(move.toSlot)] = fruit;
    if (from.IsEmpty() && HasOtherFruit(move.fromPlate)) {
        Refill(move.fromPlate);
    }
    // The last box's refill comes now unless this drop filled its plate first.
    Settle();
    // Only the plate dropped on is tested; a refill that brings four equal fruits does not box
    // itself.
    if (!to.CanBox()) {
        return 0;
    }
    to.fruits.fill(-1);
    to.lock = 0;
    UnlockStep();
    // The boxed plate stays empty until the next Settle, which lets the next drag drop a fruit
    // there first and so forgo the refill.
    refillDue = move.toPlate;
    return 1;
}

void PlanBoard::Settle() {
    const int due = refillDue;
    // Cleared whether or not the refill happens: once the plate has a fruit, or no other plate has
    // one, this refill is dropped for good.
    refillDue = -1;
    if (due >= 0 && plates[static_cast<size_t>(due)].IsEmpty() && HasOtherFruit(due)) {
        Refill(due);
    }
}

int PlanBoard::HintType() const {
    // The order in which values were first met, and their counts; -1 is counted like any value.
    std::array<int32_t, 64> order{};
    std::array<int, 64> counts{};
    size_t kinds = 0;
    for (int i = 0; i < plateCount; ++i) {
        const PlanPlate& plate = plates[static_cast<size_t>(i)];
        if (plate.lock > 0) {
            continue;
        }
        for (int32_t fruit : plate.fruits) {
            size_t k = 0;
            while (k < kinds && order[k] != fruit) {
                ++k;
            }
            if (k == kinds) {
                order[kinds++] = fruit;
            }
            ++counts[k];
        }
    }
    int chosen = -1;
    for (size_t k = 0; k < kinds; ++k) {
        // Later matches replace earlier ones, so the type met last wins: on plates 5, 5, 3, 3 and
        // 5, 3, 5, 3 both types count four and 3 is chosen. The test for -1 keeps empty slots from
        // being chosen.
        if (order[k] != -1 && counts[k] >= 4) {
            chosen = order[k];
        }
    }
    return chosen;
}

bool PlanBoard::ApplyHint() {
    // The due refill lands first so that its fruits count for the hint. It stays on the board even
    // when no type has four fruits and the call returns false.
    Settle();
    const int type = HintType();
    if (type < 0) {
        return false;
    }
    int taken = 0;
    // Takes the first four in plate order, skipping locked plates just as HintType does, so four
    // are always found. Plates emptied here get no refill.
    for (int i = 0; i < plateCount && taken < 4; ++i) {
        PlanPlate& plate = plates[static_cast<size_t>(i)];
        if (plate.lock > 0) {
            continue;
        }
        for (int32_t& fruit : plate.fruits) {
            if (fruit == type && taken < 4) {
                fruit = -1;
                ++taken;
            }
        }
    }
    // A hint advances the locks just as a box does.
    UnlockStep();
    return true;
}

// Fruits on locked plates count, but the queue does not, so a board can be empty with entries
// still undelivered.
bool PlanBoard::BoardEmpty() const {
    for (int i = 0; i < plateCount; ++i) {
        if (!plates[static_cast<size_t>(i)].IsEmpty()) {
            return false;
        }
    }
    return true;
}

// Guards the refills: when the last fruits leave the board nothing more is delivered, and the
// level can end.
bool PlanBoard::HasOtherFruit(int plate) const {
    for (int i = 0; i < plateCount; ++i) {
        if (i != plate && !plates[static_cast<size_t>(i)].IsEmpty()) {
            return true;
        }
    }
    return false;
}

int PlanBoard::FruitsLeft() const {
    int left = 0;
    for (int i = 0; i < plateCount; ++i) {
        left += plates[static_cast<size_t>(i)].FruitCount();
    }
    if (m_queue != nullptr) {
        for (size_t at = m_head; at < m_queue->size(); ++at) {
            // Negative queue entries are gaps, not fruits, though QueueLeft does count them.
            left += (*m_queue)[at] >= 0 ? 1 : 0;
        }
    }
    return left;
}

size_t PlanBoard::QueueLeft() const {
    // The head can pass the end of the queue, as Refill moves it by four regardless; without the
    // comparison the unsigned subtraction would wrap to a huge number.
    return m_queue != nullptr && m_head < m_queue->size() ? m_queue->size() - m_head : 0;
}

void PlanBoard::RemainingQueue(std::vector<int32_t>& out) const {
    out.clear();
    if (m_queue != nullptr && m_head < m_queue->size()) {
        out.assign(m_queue->begin() + static_cast<std::ptrdiff_t>(m_head), m_queue->end());
    }
}

uint64_t PlanBoard::Hash() const {
    // FNV-1a over the plates in play and the queue position.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](int64_t value) {
        hash ^= static_cast<uint64_t>(value);
        hash *= 1099511628211ull;
    };
    for (int i = 0; i < plateCount; ++i) {
        const PlanPlate& plate = plates[static_cast<size_t>(i)];
        // Slots are interchangeable for the rules: hash the plate's contents, not their order.
        std::array<int32_t, 4> sorted = plate.fruits;
        std::sort(sorted.begin(), sorted.end());
        for (int32_t fruit : sorted) {
            mix(fruit);
        }
        mix(plate.lock);
    }
    // Only the position is mixed in, not the entries, so hashes are comparable only while the
    // queue itself stays the same.
    mix(static_cast<int64_t>(m_head));
    mix(refillDue);
    return hash;
}

// Overwrites all four slots, so callers first make sure the plate is empty. Past the end of the
// queue the slots become -1: with 6 entries and the head at 4, two fruits arrive, two slots stay
// empty and the head moves to 8.
void PlanBoard::Refill(int plate) {
    PlanPlate& target = plates[static_cast<size_t>(plate)];
    for (size_t slot = 0; slot < target.fruits.size(); ++slot) {
        const size_t at = m_head + slot;
        target.fruits[slot] = m_queue != nullptr && at < m_queue->size() ? (*m_queue)[at] : -1;
    }
    m_head += 4;
}

// Runs once per box or hint, so a plate with lock 2 opens after two of them; a lock at 0 stays
// there.
void PlanBoard::UnlockStep() {
    for (int i = 0; i < plateCount; ++i) {
        PlanPlate& plate = plates[static_cast<size_t>(i)];
        if (plate.lock > 0) {
            --plate.lock;
        }
    }
}
