// ModelPlay: a whole level played by the planner on its own copy of the rules, no scene, no windows.
#include "autoplay/ModelPlay.hpp"

#include "autoplay/MovePlanner.hpp"
#include "autoplay/PlanBoard.hpp"
#include "platform/core/Random.hpp"
#include "puzzle/CarData.hpp"
#include "puzzle/Chessboard.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Seconds a prop costs the bot: the tap, then the prop button's one-second delay.
constexpr float kPropSeconds = 1.2f;
// Counted from the end of the hint's own tap and delay: the loop sets it only after those seconds
// are spent.
constexpr float kHintCooldown = 5.0f;
constexpr int kFreezeSeconds = 10;

// The reorder prop as the model plays it: every undelivered queue entry and every slot in play mixed,
// the first 4E entries back on the board (locks kept), at least two of them empty.
void Reorder(PlanBoard& board, std::vector<int32_t>& queue, std::mt19937& rng) {
    // The pool takes the fruits of locked plates too; only the lock values stay with their plates.
    std::vector<int32_t> all;
    board.RemainingQueue(all);
    for (int i = 0; i < board.plateCount; ++i) {
        const PlanPlate& plate = board.plates[static_cast<size_t>(i)];
        all.insert(all.end(), plate.fruits.begin(), plate.fruits.end());
    }
    platform::Shuffle(all.begin(), all.end(), rng);
    const size_t boardSize = static_cast<size_t>(board.plateCount) * 4;
    // What the board cannot hold becomes the new queue: with 3 plates and 20 pooled entries, 12 go
    // to the board and 8 go here.
    std::vector<int32_t> back(all.begin() + static_cast<std::ptrdiff_t>(std::min(boardSize, all.size())),
                              all.end());
    all.resize(boardSize, -1);
    // Empty slots that came in with the pool count towards the two. Otherwise random slots are
    // cleared and their fruits join the end of the queue, so no fruit is lost. At least one plate
    // must be in play, or the loop could not end; the caller stops earlier on such a board.
    while (std::count(all.begin(), all.end(), -1) < 2) {
        const auto at = static_cast<size_t>(platform::UniformBelow(rng, boardSize));
        if (all[at] >= 0) {
            back.push_back(all[at]);
            all[at] = -1;
        }
    }
    // The board reads its queue through a pointer to this vector, so the remaining entries had to
    // be copied out before it is replaced. The new board starts reading at entry 0.
    queue = std::move(back);
    PlanBoard mixed(&queue, 0);
    mixed.plateCount = board.plateCount;
    for (int i = 0; i < board.plateCount; ++i) {
        PlanPlate& plate = mixed.plates[static_cast<size_t>(i)];
        std::copy_n(all.begin() + 4 * i, 4, plate.fruits.begin());
        plate.lock = board.plates[static_cast<size_t>(i)].lock;
    }
    board = mixed;
}

}  // namespace

// Each round checks for an end, asks the planner for one action, plays it on the plan and charges
// its time. Only drags count towards maxMoves; props and restarts are limited by their own
// counters.
ModelPlayResult PlayOnModel(const Chessboard& board, const CarData& truck, const ModelPlayOptions& options) {
    ModelPlayResult result;
    std::vector<int32_t> queue;
    PlanBoard plan = PlanBoard::FromModel(board, truck, {}, queue);
    // Kept beside the first plan because a reorder rewrites the queue that both plans point to.
    const std::vector<int32_t> firstQueue = queue;
    const PlanBoard firstPlan = plan;
    MovePlanner planner(options.seed);
    std::mt19937 rng(options.seed * 7919u + 17u);
    PlanContext context;
    context.promptLeft = options.prompt;
    context.freezeLeft = options.freeze;
    context.reorderLeft = options.reorder;
    float clock = static_cast<float>(options.seconds);
    float frozen = 0.0f;
    bool lastWasBox = false;

    // Frozen time is used up before the clock: with 0.5 seconds frozen, spending 1.2 takes 0.7 off
    // the clock. The result still counts the full 1.2, and keeps adding up across restarts.
    auto spend = [&](float seconds) {
        result.seconds += seconds;
        context.hintCooldown = std::max(0.0f, context.hintCooldown - seconds);
        const float held = std::min(frozen, seconds);
        frozen -= held;
        clock -= seconds - held;
    };

    while (result.moves < options.maxMoves) {
        // Checked before the clock, so a box that empties the board as time runs out still wins.
        if (plan.BoardEmpty()) {
            result.won = lastWasBox;  // a hint that empties the board ends nothing
            result.end = lastWasBox ? ModelPlayEnd::Won : ModelPlayEnd::EmptiedByHint;
            return result;
        }
        if (clock <= 0.0f) {
            result.end = ModelPlayEnd::Clock;
            return result;
        }
        // Rounded up so that a remaining fraction, such as 0.3, reaches the planner as 1 and not
        // as an expired clock.
        context.secondsLeft = static_cast<int>(std::ceil(clock));
        context.canRestart = result.restarts < options.restarts;
        context.frozen = frozen > 0.0f;
        const PlanDecision decision = planner.Decide(plan, context);
        switch (decision.action) {
            case PlanAction::Move: {
                const int boxes = plan.Apply(decision.move);
                ++result.moves;
                // Must come before NoteBox: this call raises the count of drags since a box, which
                // NoteBox then sets back to zero.
                planner.NoteBoard(plan);
                lastWasBox = boxes > 0;
                if (lastWasBox) {
                    ++result.boxes;
                    planner.NoteBox();
                }
                spend(options.secondsPerMove);
                break;
            }
            case PlanAction::Prompt:
                if (!plan.ApplyHint()) {
                    result.end = ModelPlayEnd::Stuck;
                    return result;
                }
                --context.promptLeft;
                ++result.propsUsed;
                ++result.boxes;
                lastWasBox = false;
                spend(kPropSeconds);
                context.hintCooldown = kHintCooldown;
                break;
            case PlanAction::Freeze:
                plan.Settle();
                --context.freezeLeft;
                ++result.propsUsed;
                spend(kPropSeconds);
                // Added after the prop's own seconds are spent, so they do not eat into the new
                // freeze.
                frozen += static_cast<float>(kFreezeSeconds);
                break;
            case PlanAction::Reorder:
                --context.reorderLeft;
                ++result.propsUsed;
                plan.Settle();
                Reorder(plan, queue, rng);
                // The board hash covers the queue position but not the entries, so old hashes
                // could match boards with a different queue behind them.
                planner.ForgetBoards();
                spend(kPropSeconds);
                break;
            case PlanAction::Restart:
                // The layout, the clock and the props the level was started with, all over again.
                ++result.restarts;
                queue = firstQueue;
                plan = firstPlan;
                clock = static_cast<float>(options.seconds);
                context.promptLeft = options.prompt;
                context.freezeLeft = options.freeze;
                context.reorderLeft = options.reorder;
                planner.ResetLevel(true);
                // Charged after the reset, so a new attempt does not begin with an untouched clock
                // unless a freeze absorbs the cost.
                spend(kPropSeconds);
                break;
            case PlanAction::Wait:
                // Settling clears refillDue, so the same refill cannot be waited for twice. With
                // no refill due, waiting would change nothing and the level counts as stuck.
                if (plan.refillDue >= 0) {
                    plan.Settle();
                    spend(options.secondsPerMove);
                    break;
                }
                [[fallthrough]];
            case PlanAction::Stuck:
                result.end = ModelPlayEnd::Stuck;
                return result;  // nothing arrives on its own here
        }
    }
    // Reached only at the move cap; end still holds its default, MoveCap.
    return result;
}
