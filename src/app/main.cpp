// Entry point: command line, backend choice, the loop.
#include "platform/core/Log.hpp"

int main() {
    platform::Log::Info("plateful starting");
    return 0;
}
