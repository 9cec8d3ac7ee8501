// One game per data folder: an advisory lock on a file in it, held for the life of the process.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class InstanceLock {
public:
    static constexpr const char* kFileName = "plateful.lock";

    enum class Outcome {
        Held,     // this process holds the lock until it exits
        Busy,     // another process holds it
        Failed,   // no lock could be taken (the file cannot be opened or locked): the game must not run,
                  // since a second one on the folder could not be kept out either
        Skipped,  // a read-only run where the lock file cannot be opened: nothing will be written, so the
                  // run goes on without it
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string message;  // for Busy and Failed: one line saying why
    };

    // Takes an exclusive flock on folder/plateful.lock without waiting and writes this process's id
    // into the file. The lock is released by the operating system when the process ends, however it
    // ends; the file stays. The folder must exist. A read-only run (readOnly) opens an existing lock
    // file only for reading, never creates it and writes no id; it still refuses a folder another game
    // holds.
    static Result Acquire(const std::filesystem::path& folder, bool readOnly = false);
};

}  // namespace platform
