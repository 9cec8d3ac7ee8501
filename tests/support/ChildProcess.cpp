#include "support/ChildProcess.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

std::filesystem::path BuiltProgram(const std::string& name) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / name;
}

RunResult RunProgram(const std::filesystem::path& program, const std::string& arguments,
                     const std::string& environment) {
    RunResult result;
    std::string command = environment + " " + program.string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), read);
    }
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
