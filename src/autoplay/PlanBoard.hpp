// PlanBoard: the bot's own copy of a running level and a quick, instant version of the move rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CarData;
class Chessboard;

// One plate as the bot sees it. A pending plate was emptied and the model has already scheduled its
// refill (a box less than a second ago, or a refill held back while the truck drives): its slots
// below are the crate the bot expects to land there, and it is neither picked from nor dropped on
// until the refill has really happened.
struct PlanPlate {
    std::array<int32_t, 4> fruits{-1, -1, -1, -1};
    int32_t lock = 0;
    bool pending = false;

    [[nodiscard]] bool Usable() const { return lock <= 0 && !pending; }
    [[nodiscard]] bool IsEmpty() const;
    [[nodiscard]] bool CanBox() const;
    [[nodiscard]] int FreeSlot() const;  // first empty slot, -1 when full
    [[nodiscard]] int FruitCount() const;
};

// A drag: the fruit in fromSlot of fromPlate dropped on toSlot of toPlate.
struct PlannedMove {
    int fromPlate = -1;
    int fromSlot = -1;
    int toPlate = -1;
    int toSlot = -1;

    bool operator==(const PlannedMove&) const = default;
};

// The enabled plates and the undelivered truck queue. The queue itself is borrowed (it does not change
// while the bot thinks); only the read position moves, so a PlanBoard copies cheaply during a search.
class PlanBoard {
public:
    std::array<PlanPlate, 16> plates{};
    int plateCount = 0;
    // A plate boxed by the last drop. The model refills it a second after the box unless it holds a
    // fruit by then, so the next drop may land on it and keep the truck's crate for later; any other
    // next drop lets the refill come.
    int refillDue = -1;

    PlanBoard() = default;
    // queue: undelivered entries in delivery order; must outlive the board and its copies.
    PlanBoard(const std::vector<int32_t>* queue, size_t head) : m_queue(queue), m_head(head) {}

    // The model as it stands. pendingPlates: enabled plates whose refill the model has scheduled but
    // not made yet, in the order they will be refilled; each takes the next crate of the queue here.
    // queueOut receives the undelivered queue and must outlive the result.
    // refillDue: a plate boxed so recently that a drop can still beat its refill, or -1.
    static PlanBoard FromModel(const Chessboard& board, const CarData& truck,
                               const std::vector<int>& pendingPlates, std::vector<int32_t>& queueOut,
                               int refillDue = -1);

    // The rules of a drop, applied at once: the source plate emptied while another plate holds fruit is
    // refilled from the queue; a target of four equal fruits is boxed, every lock steps down and the
    // plate becomes refillDue (see above). Returns the boxes made (0 or 1). The move must be legal.
    int Apply(const PlannedMove& move);
    // Lets a due refill come (time passes without a drop).
    void Settle();
    // Packs four fruits of the type the hint prop would choose; false when it would refuse.
    bool ApplyHint();
    // The type the hint prop would pack, or -1.
    [[nodiscard]] int HintType() const;

    [[nodiscard]] bool IsLegal(const PlannedMove& move) const;
    // Every distinct useful move: one per (source plate, fruit type on it, target plate).
    void LegalMoves(std::vector<PlannedMove>& out) const;

    [[nodiscard]] bool BoardEmpty() const;
    [[nodiscard]] bool HasOtherFruit(int plate) const;
    // Fruits still to pack, on the board and in the queue.
    [[nodiscard]] int FruitsLeft() const;
    [[nodiscard]] size_t QueueLeft() const;
    [[nodiscard]] uint64_t Hash() const;
    // The undelivered part of the queue, in delivery order.
    void RemainingQueue(std::vector<int32_t>& out) const;

private:
    void Refill(int plate);
    void UnlockStep();

    const std::vector<int32_t>* m_queue = nullptr;
    size_t m_head = 0;
};
