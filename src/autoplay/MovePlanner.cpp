// MovePlanner: picks the bot's next action in a running level from the model alone.
#include "autoplay/MovePlanner.hpp"

#include "platform/core/Random.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

// Drags looked at per decision, at most; the search goes one drag less deep past it.
constexpr int kSearchBudget = 60000;
// Boards a decision evaluates when every drag and every reply to it would be more (a full board of
// sixteen plates has some 300 drags, so 90 000 pairs): then every drag is looked at one drag deep, and
// only the most promising of them, as many as fit this budget, get their replies searched. Smaller
// boards search every drag fully, as before.
constexpr size_t kReplyBudget = 5000;
// Drags searched fully however large the board.
constexpr size_t kMinDeepMoves = 8;
// Without a box for this many drags the bot reaches for a prop.
constexpr int kRestlessMoves = 30;
// Without a box for this many drags, and no prop to help, the level starts again.
constexpr int kHopelessMoves = 60;
// Seconds left on the clock below which a freeze is used.
constexpr int kFreezeBelow = 30;

// Fruit types above this are left out of the box distance (the game has far fewer).
constexpr int kTypeLimit = 64;
// The box distance when no type has four fruits on the open plates: the truck has to bring them.
constexpr int kNoBoxCost = 8;

// Drags needed for the cheapest next box: on some open plate, the fruits of other types moved out and
// the missing fruits of one type brought in. Moving fruits out needs room on the other plates.
// What the evaluation counted on one open plate: its fruits, and each type on it with its count.
struct PlateCount {
    int fruits = 0;
    int distinct = 0;
    std::array<int32_t, 4> kinds{};
    std::array<int, 4> counts{};
};

// plates: the counts of each plate (locked ones are skipped); total: fruits of each type on the open
// plates, up to type highest.
int NearestBoxCost(const PlanBoard& board, int free, const std::array<PlateCount, 16>& plates,
                   const std::array<uint8_t, kTypeLimit>& total, int highest, int& deadWeight) {
    deadWeight = 0;
    bool anyFour = false;
    for (int t = 0; t <= highest; ++t) {
        const int count = total[static_cast<size_t>(t)];
        if (count < 4) {
            deadWeight += count;
        } else {
            anyFour = true;
        }
    }
    int best = kNoBoxCost;
    for (int i = 0; i < board.plateCount; ++i) {
        const PlanPlate& plate = board.plates[static_cast<size_t>(i)];
        if (plate.lock > 0) {
            continue;
        }
        const PlateCount& counted = plates[static_cast<size_t>(i)];
        const int fruits = counted.fruits;
        if (fruits == 0) {
            if (anyFour) {
                best = std::min(best, 4);
            }
            continue;
        }
        const int freeElsewhere = free - (4 - fruits);
        for (int k = 0; k < counted.distinct; ++k) {
            const int32_t fruit = counted.kinds[static_cast<size_t>(k)];
            if (fruit >= kTypeLimit || total[static_cast<size_t>(fruit)] < 4) {
                continue;
            }
            const int here = counted.counts[static_cast<size_t>(k)];
            const int strangers = fruits - here;
            int cost = strangers + (4 - here);
            if (strangers > freeElsewhere) {
                cost += 2 * (strangers - freeElsewhere);
            }
            best = std::min(best, cost);
        }
    }
    return best;
}

}  // namespace

MovePlanner::MovePlanner(uint32_t seed, PlanWeights weights) : m_weights(weights), m_rng(seed) {
    m_moveBuffers.resize(4);
}

void MovePlanner::ResetLevel(bool restart) {
    // A restart plays the same layout again: walk it differently this time.
    m_jitter = restart ? std::min(m_jitter + 3.0, 12.0) : 0.01;
    m_visited.clear();
    m_movesSinceBox = 0;
}

void MovePlanner::NoteBoard(const PlanBoard& board) {
    ++m_visited[board.Hash()];
    ++m_movesSinceBox;
}

double MovePlanner::Evaluate(const PlanBoard& unsettled) const {
    if (unsettled.refillDue < 0) {
        return EvaluateSettled(unsettled);  // nothing is due: no copy to settle
    }
    PlanBoard board = unsettled;
    board.Settle();
    return EvaluateSettled(board);
}

double MovePlanner::EvaluateSettled(const PlanBoard& board) const {
    double value = 0.0;
    int free = 0;
    std::array<PlateCount, 16> counted;
    std::array<uint8_t, kTypeLimit> total{};
    int highest = -1;
    for (int i = 0; i < board.plateCount; ++i) {
        const PlanPlate& plate = board.plates[static_cast<size_t>(i)];
        if (plate.lock > 0) {
            continue;  // its fruits take no part until it opens
        }
        PlateCount& count = counted[static_cast<size_t>(i)];
        std::array<int32_t, 4>& kinds = count.kinds;
        std::array<int, 4>& counts = count.counts;
        int distinct = 0;
        int fruits = 0;
        for (int32_t fruit : plate.fruits) {
            if (fruit < 0) {
                continue;
            }
            ++fruits;
            if (fruit < kTypeLimit) {
                ++total[static_cast<size_t>(fruit)];
                highest = std::max(highest, static_cast<int>(fruit));
            }
            int k = 0;
            while (k < distinct && kinds[static_cast<size_t>(k)] != fruit) {
                ++k;
            }
            if (k == distinct) {
                kinds[static_cast<size_t>(distinct++)] = fruit;
            }
            ++counts[static_cast<size_t>(k)];
        }
        count.fruits = fruits;
        count.distinct = distinct;
        free += 4 - fruits;
        if (fruits == 0) {
            value += m_weights.emptyPlate;
        } else if (distinct == 1) {
            value += m_weights.pure[std::min(fruits, 3)];
        } else {
            const int most = *std::max_element(counts.begin(), counts.begin() + distinct);
            value += m_weights.majority * most - m_weights.mixedType * (distinct - 1);
        }
    }
    value += m_weights.freeSlot * free;
    int deadWeight = 0;
    value -= m_weights.nearBox * NearestBoxCost(board, free, counted, total, highest, deadWeight);
    value -= m_weights.deadWeight * deadWeight;
    value -= m_weights.queueEntry * static_cast<double>(board.QueueLeft());
    if (free == 0 && !board.BoardEmpty()) {
        value -= m_weights.noSpace;
    } else if (free == 1) {
        value -= m_weights.oneSpace;
    }
    return value;
}

double MovePlanner::Search(const PlanBoard& board, int depth, int& budget) {
    if (depth <= 0 || budget <= 0 || board.BoardEmpty()) {
        return Evaluate(board);
    }
    std::vector<PlannedMove>& moves = m_moveBuffers[static_cast<size_t>(depth)];
    board.LegalMoves(moves);
    double best = Evaluate(board);  // standing still is always possible
    for (const PlannedMove& move : moves) {
        if (--budget <= 0) {
            break;
        }
        PlanBoard next = board;
        const int boxes = next.Apply(move);
        const double value = boxes * m_weights.box + m_weights.discount * Search(next, depth - 1, budget);
        best = std::max(best, value);
    }
    return best;
}

const std::vector<bool>& MovePlanner::PickDeepMoves(const PlanBoard& board,
                                                    const std::vector<PlannedMove>& moves) {
    const size_t count = moves.size();
    m_deep.assign(count, true);
    if (count * count <= kReplyBudget) {
        return m_deep;
    }
    // Every drag one deep; the best of them by that look are searched further.
    m_shallow.resize(count);
    m_order.resize(count);
    for (size_t i = 0; i < count; ++i) {
        PlanBoard next = board;
        const int boxes = next.Apply(moves[i]);
        m_shallow[i] = Evaluate(next);
        m_order[i] = {boxes * m_weights.box + m_weights.discount * m_shallow[i], i};
    }
    const size_t keep = std::min(count, std::max(kMinDeepMoves, kReplyBudget / count));
    std::partial_sort(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(keep), m_order.end(),
                      [](const auto& a, const auto& b) {
                          return a.first > b.first || (a.first == b.first && a.second < b.second);
                      });
    m_deep.assign(count, false);
    for (size_t k = 0; k < keep; ++k) {
        m_deep[m_order[k].second] = true;
    }
    return m_deep;
}

bool MovePlanner::WorthHint(const PlanBoard& board, const PlanContext& context) const {
    if (context.promptLeft <= 0 || context.hintCooldown > 0.0f) {
        return false;
    }
    PlanBoard after = board;
    // A hint that clears the whole board leaves no box to end the level with.
    return after.ApplyHint() && !after.BoardEmpty();
}

PlanDecision MovePlanner::Decide(const PlanBoard& board, const PlanContext& context) {
    PlanDecision decision;
    if (board.BoardEmpty()) {
        return decision;  // Wait: the end-of-level check follows the last box
    }
    if (context.freezeLeft > 0 && !context.frozen && context.secondsLeft > 0 &&
        context.secondsLeft < kFreezeBelow) {
        decision.action = PlanAction::Freeze;
        return decision;
    }
    bool pending = board.refillDue >= 0;
    for (int i = 0; i < board.plateCount; ++i) {
        pending = pending || board.plates[static_cast<size_t>(i)].pending;
    }

    std::vector<PlannedMove>& moves = m_rootMoves;
    board.LegalMoves(moves);
    if (moves.empty()) {
        if (pending) {
            return decision;  // Wait: the refill brings the board back to life
        }
        if (WorthHint(board, context)) {
            decision.action = PlanAction::Prompt;
        } else if (context.reorderLeft > 0) {
            decision.action = PlanAction::Reorder;
        } else {
            decision.action = context.canRestart ? PlanAction::Restart : PlanAction::Stuck;
        }
        return decision;
    }
    if (m_movesSinceBox >= kHopelessMoves && context.canRestart) {
        decision.action = PlanAction::Restart;
        return decision;
    }
    if (m_movesSinceBox >= kRestlessMoves) {
        if (WorthHint(board, context)) {
            decision.action = PlanAction::Prompt;
            m_movesSinceBox = 0;
            return decision;
        }
        if (context.reorderLeft > 0) {
            decision.action = PlanAction::Reorder;
            m_movesSinceBox = 0;
            return decision;
        }
    }

    // Deeper on small boards, where there are few moves to look at.
    const int depth = m_style.lookAhead > 0 ? m_style.lookAhead : moves.size() <= 12 ? 3 : 2;
    if (depth <= 1) {
        m_deep.assign(moves.size(), true);  // each drag by the board it leaves, no replies
    }
    const std::vector<bool>& deep = depth > 1 ? PickDeepMoves(board, moves) : m_deep;
    double bestValue = -std::numeric_limits<double>::infinity();
    int budget = kSearchBudget;
    for (size_t i = 0; i < moves.size(); ++i) {
        const PlannedMove& move = moves[i];
        PlanBoard next = board;
        const int boxes = next.Apply(move);
        double value = boxes * m_weights.box +
                       m_weights.discount * (deep[i] ? Search(next, depth - 1, budget) : m_shallow[i]);
        if (boxes == 0) {
            const auto seen = m_visited.find(next.Hash());
            if (seen != m_visited.end()) {
                value -= m_weights.revisit * seen->second;
            }
        }
        value += platform::UniformReal(m_rng, 0.0, m_jitter);
        if (value > bestValue) {
            bestValue = value;
            decision.action = PlanAction::Move;
            decision.move = move;
        }
    }
    // A misread: the drag made is not the one judged best. Drawn only for a style that misreads, so the
    // solver's choices stay as they were for its seed.
    if (m_style.misreadRate > 0.0 && decision.action == PlanAction::Move &&
        platform::UniformReal(m_rng, 0.0, 1.0) < m_style.misreadRate) {
        decision.move = moves[static_cast<size_t>(platform::UniformBelow(m_rng, moves.size()))];
        return decision;
    }
    // Every move leads into a dead board: a prop is better than walking into it.
    if (bestValue < -m_weights.noSpace / 2) {
        if (WorthHint(board, context)) {
            decision.action = PlanAction::Prompt;
        } else if (context.reorderLeft > 0) {
            decision.action = PlanAction::Reorder;
        }
    }
    return decision;
}
