/*
 * Starts built programs in two ways: RunProgram goes through the shell and returns when the
 * program is done, while RunningProgram forks and execs so that a test can read output, send
 * signals and wait as it runs. Both drop the variables in kNotInherited from the child's
 * environment. In RunningProgram, m_pid and m_waited decide whether there is still a child to
 * signal or reap.
 */
#include "support/ChildProcess.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string_view>

extern char** environ;

namespace testsupport {

namespace {

// What a child never inherits from the test's own environment: the SDL drivers of the machine (a
// sound or video driver named there would change how the game runs). A test that wants one names it.
constexpr std::array<std::string_view, 2> kNotInherited = {"SDL_AUDIODRIVER", "SDL_VIDEODRIVER"};

// The '=' must follow the name directly: "SDL_VIDEODRIVER=x11" is dropped, "SDL_VIDEODRIVER_X=1"
// is kept. The size test comes first so that the index stays inside the entry.
bool Inherited(std::string_view entry) {
    for (std::string_view name : kNotInherited) {
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path BuiltProgram(const std::string& name) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The first parent_path leaves the tests folder, the second the build folder.
    return self.parent_path().parent_path() / name;
}

RunResult RunProgram(const std::filesystem::path& program, const std::string& arguments,
                     const std::string& environment) {
    RunResult result;
    std::string command = "env";
    for (std::string_view name : kNotInherited) {
        command.append(" -u ").append(name);
    }
    // env handles its -u options before the assignments, so a driver named in environment still
    // reaches the program.
    command += " " + environment + " " + program.string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), read);
    }
    // The output is read to its end first, so the program can't block on a full pipe while pclose
    // waits for it.
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunningProgram::RunningProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    // execve wants mutable char pointers, so argv points into these copies, which must stay
    // unchanged until the fork.
    std::vector<std::string> copies = arguments;
    std::string path = program.string();
    std::vector<char*> argv;
    argv.push_back(path.data());
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (Inherited(*entry)) {
            envp.push_back(*entry);
        }
    }
    envp.push_back(nullptr);
    // The argument and environment arrays are complete before the fork, leaving the child only
    // descriptor calls and execve. If execve fails, the child ends with 127, which Wait reports.
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now; while it stayed open, reads would never see the end
    // of the output.
    m_in = ::fdopen(fds[0], "r");
}

RunningProgram::~RunningProgram() {
    if (m_pid > 0 && !m_waited) {
        ::kill(m_pid, SIGKILL);
        // A killed child remains a zombie until it is waited for.
        Wait();
    }
    if (m_in != nullptr) {
        std::fclose(m_in);
    }
}

bool RunningProgram::ReadUntil(const std::string& text) {
    if (m_in == nullptr) {
        return false;
    }
    std::array<char, 2048> line{};
    // Reading goes on where the last call stopped, so texts must be awaited in the order they are
    // printed.
    while (std::fgets(line.data(), static_cast<int>(line.size()), m_in) != nullptr) {
        m_output += line.data();
        if (std::string(line.data()).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void RunningProgram::ReadToEnd() {
    if (m_in == nullptr) {
        return;
    }
    std::array<char, 2048> chunk{};
    while (size_t read = std::fread(chunk.data(), 1, chunk.size(), m_in)) {
        m_output.append(chunk.data(), read);
    }
}

void RunningProgram::Signal(int number) {
    // After Wait the system may give the pid to another process, so nothing is sent.
    if (m_pid > 0 && !m_waited) {
        ::kill(m_pid, number);
    }
}

// The first call reaps the child and stores the result for later calls; SIGKILL gives -9. It reads
// no output, so a program with much left to print needs ReadToEnd first.
int RunningProgram::Wait() {
    if (!m_waited && m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    return m_status;
}

}  // namespace testsupport
