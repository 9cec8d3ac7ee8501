// One game per data folder: an advisory lock on a file in it, held for the life of the process.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class InstanceLock {
public:
    static constexpr const char* kFileName = "plateful.lock";

    enum class Outcome {
        Held,    // this process holds the lock until it exits
        Busy,    // another process holds it
        Failed,  // no lock could be taken (the file cannot be made or locked): logged, not fatal
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string message;  // for Busy and Failed: one line saying why
    };

    // Takes an exclusive flock on folder/plateful.lock without waiting and writes this process's id
    // into the file. The lock is released by the operating system when the process ends, however it
    // ends; the file stays. The folder must exist.
    static Result Acquire(const std::filesystem::path& folder);
};

}  // namespace platform
