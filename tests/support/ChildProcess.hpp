// Running the built programs (plateful, plateful-preview) as child processes from a test.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A program built next to the test programs' folder (tests live in <build>/tests/, programs in <build>/).
std::filesystem::path BuiltProgram(const std::string& name);

// Runs the program with the arguments through the shell; environment is "NAME=value ..." or empty.
RunResult RunProgram(const std::filesystem::path& program, const std::string& arguments,
                     const std::string& environment = {});

}  // namespace testsupport
