// The pending save moment and the time of the last write.
#include "persistence/SaveSchedule.hpp"

namespace {

// Holds one request slot and the last write time, shared by the whole process. Request fills the
// slot, and Due empties it as it answers. Due leaves the time alone, so the caller must report a
// write through Written to restart the interval.
std::optional<SaveMoment> s_requested;
double s_lastWrite = 0.0;

}  // namespace

void SaveSchedule::Request(SaveMoment moment) {
    // The first request stays unless a level end comes: Chest then Reward gives Chest, Chest then
    // LevelEnd gives LevelEnd.
    if (!s_requested || moment == SaveMoment::LevelEnd) {
        s_requested = moment;
    }
}

std::optional<SaveMoment> SaveSchedule::Due(double now, bool somethingPending) {
    std::optional<SaveMoment> due = s_requested;
    s_requested.reset();
    // After a write at 10.0, pending changes come due from 40.0.
    if (!due && somethingPending && now - s_lastWrite >= PendingInterval) {
        due = SaveMoment::Pending;
    }
    return due;
}

void SaveSchedule::Written(double now) {
    s_lastWrite = now;
}

void SaveSchedule::Reset() {
    s_requested.reset();
    s_lastWrite = 0.0;
}

std::string_view SaveSchedule::Name(SaveMoment moment) {
    switch (moment) {
        case SaveMoment::LevelEnd:
            return "level end";
        case SaveMoment::Chest:
            return "chest";
        case SaveMoment::DiamondsSpent:
            return "diamonds spent";
        case SaveMoment::PropGranted:
            return "prop granted";
        case SaveMoment::Reward:
            return "reward";
        case SaveMoment::LevelInPlay:
            return "level in play";
        case SaveMoment::Pending:
            break;
    }
    return "pending changes";
}
