// Running the built programs (plateful, plateful-preview) as child processes from a test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A program built next to the test programs' folder (tests live in <build>/tests/, programs in <build>/).
std::filesystem::path BuiltProgram(const std::string& name);

// Children start with the test's environment minus SDL_AUDIODRIVER and SDL_VIDEODRIVER, so a driver set
// for the test run does not change how the game runs; a test that wants one names it.

// Runs the program with the arguments through the shell; environment is "NAME=value ..." or empty.
RunResult RunProgram(const std::filesystem::path& program, const std::string& arguments,
                     const std::string& environment = {});

// A program started with its stdout and stderr on one pipe, read line by line while it runs. The
// destructor kills it (SIGKILL) if it still runs.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Reads lines until one holds text (true) or the output ends (false). Every line read is kept in
    // Output(). The text is looked for anywhere in the line, so log prefixes do not matter.
    bool ReadUntil(const std::string& text);
    // Reads the rest of the output, until the program closes it.
    void ReadToEnd();
    void Signal(int number);
    // Waits for the end: the exit status (0 to 255), or -signal when a signal ended it.
    int Wait();
    const std::string& Output() const { return m_output; }

private:
    int m_pid = -1;
    FILE* m_in = nullptr;
    std::string m_output;
    bool m_waited = false;
    int m_status = 0;
};

}  // namespace testsupport
