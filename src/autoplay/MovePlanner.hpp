// MovePlanner: picks the bot's next action in a running level from the model alone.
#pragma once

#include "autoplay/PlanBoard.hpp"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

// What the bot may do besides the board itself.
struct PlanContext {
    int promptLeft = 0;
    int freezeLeft = 0;
    int reorderLeft = 0;
    int secondsLeft = 0;
    // A restart is allowed (the bot still has restarts left for this level).
    bool canRestart = false;
    // The hint prop's cool-down still running, seconds.
    float hintCooldown = 0.0f;
    // The clock is held by a freeze already.
    bool frozen = false;
};

enum class PlanAction {
    Move,     // drag PlanDecision::move
    Prompt,   // use the hint prop
    Freeze,   // use the freeze prop
    Reorder,  // use the reorder prop
    Wait,     // a refill or an unlock is on its way: look again shortly
    Stuck,    // nothing useful is left to do on this board
    Restart,  // the board is going nowhere: start the level again from its first layout
};

struct PlanDecision {
    PlanAction action = PlanAction::Wait;
    PlannedMove move;
};

// Weights of the board evaluation; the defaults are what the bot plays with.
struct PlanWeights {
    double box = 60.0;                       // per box made on the way
    double pure[4] = {0.0, 1.0, 4.0, 10.0};  // a plate of k equal fruits and nothing else
    double emptyPlate = 3.0;                 // a plate left empty for good (the truck has run out)
    double mixedType = 4.0;                  // per extra fruit type on a plate
    double majority = 0.8;                   // per fruit of the plate's most common type, on a mixed plate
    double freeSlot = 1.2;                   // per empty slot on the plates in play
    double noSpace = 400.0;                  // no empty slot at all: the board is dead
    double oneSpace = 25.0;                  // a single empty slot left
    double nearBox = 6.0;                    // per drag still needed for the nearest box
    double deadWeight = 1.5;  // per fruit on the open plates whose type cannot be boxed from them yet
    double queueEntry = 1.5;  // per truck entry brought onto the board
    double revisit = 12.0;    // per earlier visit of the resulting board
    double discount = 0.9;    // how much a reply further down counts
};

// How far the planner reads the board. The defaults are the solver's; the player-paced bot looks one
// drag ahead and misreads now and then.
struct PlanStyle {
    // Drags looked ahead; 0 for two or three, as the board's size allows.
    int lookAhead = 0;
    // Share of moves made as some other legal drag than the one judged best.
    double misreadRate = 0.0;
};

// The planner searches two or three drags ahead over its own copy of the rules (PlanBoard), scores the
// boards reached (on a large board only the most promising drags get their replies searched, so a
// decision stays within a couple of milliseconds), and avoids boards it has already stood on in this level so
// it does not shuffle the same fruits to and fro. Deterministic for a given seed.
class MovePlanner {
public:
    explicit MovePlanner(uint32_t seed = 1, PlanWeights weights = {});

    void SetStyle(PlanStyle style) { m_style = style; }

    // The next action for this board.
    PlanDecision Decide(const PlanBoard& board, const PlanContext& context);
    // A new level, or a restart of this one (restart true), or a board the reorder prop has mixed:
    // forget the boards seen. After a restart the bot varies its choices more.
    void ResetLevel(bool restart = false);
    // The board was mixed by the reorder prop: the boards seen are gone.
    void ForgetBoards() { m_visited.clear(); }
    // The bot has made the move: remember the board it stands on now.
    void NoteBoard(const PlanBoard& board);

    [[nodiscard]] double Evaluate(const PlanBoard& board) const;
    [[nodiscard]] int MovesSinceBox() const { return m_movesSinceBox; }
    void NoteBox() { m_movesSinceBox = 0; }

private:
    double Search(const PlanBoard& board, int depth, int& budget);
    [[nodiscard]] double EvaluateSettled(const PlanBoard& board) const;
    // Which root drags get their replies searched: all on a small board; on a large one the best by a
    // one-drag look (their one-drag values stay in m_shallow), as many as the reply budget allows.
    const std::vector<bool>& PickDeepMoves(const PlanBoard& board, const std::vector<PlannedMove>& moves);
    bool WorthHint(const PlanBoard& board, const PlanContext& context) const;

    PlanWeights m_weights;
    PlanStyle m_style;
    std::mt19937 m_rng;
    std::unordered_map<uint64_t, int> m_visited;
    std::vector<std::vector<PlannedMove>> m_moveBuffers;
    // Reused from decision to decision.
    std::vector<PlannedMove> m_rootMoves;
    std::vector<bool> m_deep;
    std::vector<double> m_shallow;
    std::vector<std::pair<double, size_t>> m_order;
    int m_movesSinceBox = 0;
    // Grows with every restart so the next attempt does not walk the same way.
    double m_jitter = 0.01;
};
