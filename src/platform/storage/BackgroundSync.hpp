// Writing and syncing files to the disk without holding up the frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// A save point must not stall a frame, and on this kind of disk one fsync, or a rename over a file
// whose data is not yet on the disk, can take 5 to 10 ms. One helper thread takes that part: it writes
// whole files atomically (Storage::ReplaceFile) and syncs files the caller wrote itself (the
// preferences' log). It touches nothing but the paths and bytes it is given and never logs; what went
// wrong is picked up on the main thread with TakeProblems.
class BackgroundSync {
public:
    // Queues an atomic replace of path with bytes. A queued write of the same path that has not started
    // yet is replaced by this one (only the newest contents matter).
    static void Write(const std::filesystem::path& path, std::string bytes);
    // Queues an fsync of the file or folder at path (a path already queued is not queued twice).
    static void Sync(const std::filesystem::path& path);
    // Waits until everything queued so far is done. Writers that go to the same files synchronously
    // call it first, so an older queued write cannot land after theirs.
    static void Finish();
    // What failed (or was only half done) since the last call, one line each. A path whose jobs keep
    // failing is told once, then counted: "... failed again N times (...)" comes once one goes through
    // or at EndStreaks.
    static std::vector<std::string> TakeProblems();
    // The run ends: the counts of the paths still failing go to the problems.
    static void EndStreaks();
};

}  // namespace platform
