// One detached helper thread and a queue of jobs under a mutex.
#include "platform/storage/BackgroundSync.hpp"

#include "platform/core/FailureStreak.hpp"
#include "platform/storage/Storage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

struct Job {
    std::string path;
    std::optional<std::string> bytes;  // a write; none: a sync
};

// Empty, or what went wrong.
std::string SyncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fmt::format("Cannot sync {0}: {1}", path, std::strerror(errno));
    }
    int result = 0;
    while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
    }
    const int error = errno;
    ::close(fd);
    return result == 0 ? std::string() : fmt::format("Cannot sync {0}: {1}", path, std::strerror(error));
}

// Never destroyed: the helper thread may still wait on it while the process exits.
struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // Waiting jobs, oldest first, and finished ones kept for their storage: a sync queued after every
    // save does not allocate once the queue has held as many jobs.
    std::vector<Job> jobs;
    std::vector<Job> spare;
    std::vector<std::string> problems;
    // Paths whose jobs fail one after another (a full disk): the first failure goes to problems, the
    // rest are counted until one goes through or the run ends.
    struct Streak {
        std::string path;
        bool write = false;
        FailureStreak failures;
        std::string What() const { return fmt::format("{0} {1}", write ? "Writing" : "Syncing", path); }
    };
    std::vector<Streak> streaks;
    bool busy = false;
    bool started = false;

    // Room for a few jobs and their file names before the first one comes, in the middle of play.
    Queue() {
        constexpr size_t kJobs = 4;
        constexpr size_t kPathLength = 256;
        jobs.reserve(kJobs);
        spare.resize(kJobs);
        for (Job& job : spare) {
            job.path.reserve(kPathLength);
        }
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !jobs.empty(); });
            Job job = std::move(jobs.front());
            jobs.erase(jobs.begin());
            busy = true;
            lock.unlock();
            std::string problem;
            bool ok = true;
            if (job.bytes) {
                Storage::ReplaceResult result = Storage::ReplaceFile(job.path, *job.bytes);
                ok = result.ok;
                problem = std::move(result.message);
            } else {
                problem = SyncPath(job.path);
                ok = problem.empty();
            }
            lock.lock();
            Record(job, ok, problem);
            job.bytes.reset();
            spare.push_back(std::move(job));
            busy = false;
            if (jobs.empty()) {
                idle.notify_all();
            }
        }
    }

    // Called with the mutex held. A write that succeeds with a warning counts as gone through.
    void Record(const Job& job, bool ok, std::string& problem) {
        auto streak = std::find_if(streaks.begin(), streaks.end(),
                                   [&](const Streak& entry) { return entry.path == job.path; });
        if (!ok) {
            if (streak == streaks.end()) {
                streaks.push_back({job.path, job.bytes.has_value(), FailureStreak()});
                streak = streaks.end() - 1;
            }
            if (streak->failures.Failed(problem)) {
                problems.push_back(std::move(problem));
            }
            return;
        }
        if (!problem.empty()) {
            problems.push_back(std::move(problem));
        }
        if (streak != streaks.end()) {
            if (std::optional<std::string> line = streak->failures.End(streak->What(), true)) {
                problems.push_back(std::move(*line));
            }
            streaks.erase(streak);
        }
    }

    // A job to fill in, with the storage of a finished one when there is one. Called with the mutex held.
    Job Take() {
        if (spare.empty()) {
            return {};
        }
        Job job = std::move(spare.back());
        spare.pop_back();
        return job;
    }

    // Called with the mutex held.
    void Add(Job job) {
        if (!started) {
            started = true;
            std::thread([this] { Run(); }).detach();
        }
        auto same = std::find_if(jobs.begin(), jobs.end(), [&](const Job& queued) {
            return queued.path == job.path && queued.bytes.has_value() == job.bytes.has_value();
        });
        if (same == jobs.end()) {
            jobs.push_back(std::move(job));
        } else {
            if (job.bytes) {
                std::swap(*same, job);  // the newer bytes win
            }
            job.bytes.reset();
            spare.push_back(std::move(job));
        }
        wake.notify_one();
    }
};

Queue& TheQueue() {
    static Queue* queue = new Queue();
    return *queue;
}

}  // namespace

void BackgroundSync::Write(const std::filesystem::path& path, std::string bytes) {
    if (Storage::ReadOnly()) {
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    Job job = queue.Take();
    job.path.assign(path.native());
    job.bytes = std::move(bytes);
    queue.Add(std::move(job));
}

void BackgroundSync::Sync(const std::filesystem::path& path) {
    if (Storage::ReadOnly()) {
        return;
    }
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    Job job = queue.Take();
    job.path.assign(path.native());
    job.bytes.reset();
    queue.Add(std::move(job));
}

void BackgroundSync::Finish() {
    Queue& queue = TheQueue();
    std::unique_lock<std::mutex> lock(queue.mutex);
    queue.idle.wait(lock, [&queue] { return queue.jobs.empty() && !queue.busy; });
}

void BackgroundSync::EndStreaks() {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    for (Queue::Streak& streak : queue.streaks) {
        if (std::optional<std::string> line = streak.failures.End(streak.What(), false)) {
            queue.problems.push_back(std::move(*line));
        }
    }
    queue.streaks.clear();
}

std::vector<std::string> BackgroundSync::TakeProblems() {
    Queue& queue = TheQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    return std::exchange(queue.problems, {});
}

}  // namespace platform
