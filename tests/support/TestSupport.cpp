/*
 * Gives the test programs a one-time engine type registration, raw file access that skips the
 * engine's own loading, and temporary folders named from state shared across the process.
 */
#include "support/TestSupport.hpp"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "platform/PlatformComponents.hpp"
#include "platform/resources/ComponentRegistry.hpp"

namespace testsupport {

void RegisterEngineTypes() {
    // The static's initialiser runs the lambda on the first call only, so fixtures can call this
    // repeatedly without registering the types again.
    static const bool registered = [] {
        platform::RegisterPlatformComponents(platform::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
}

std::filesystem::path AssetRoot() {
    // The environment variable wins over the path compiled in through the macro of the same name.
    if (const char* env = std::getenv("PLATEFUL_TEST_ASSETS")) {
        return env;
    }
    return PLATEFUL_TEST_ASSETS;
}

std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteRaw(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates programs running side by side and the counter separates folders
    // within one: process 42 gets names ending in 42-0, then 42-1.
    m_path = std::filesystem::temp_directory_path() /
             ("plateful-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that died may have left a folder of this name; it is
    // cleared to start empty.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor ends the program.
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace testsupport
