// CommandLine: turns the program's arguments into platform::Settings, or says why not.
#pragma once

#include <optional>

#include "platform/core/Settings.hpp"

// Fills settings from argv. Nothing when the program should go on; otherwise the exit code to leave
// with: 0 after --help or --version (printed to stdout), 2 after a bad argument (explained on stderr).
[[nodiscard]] std::optional<int> ParseCommandLine(int argc, char** argv, platform::Settings& settings);
