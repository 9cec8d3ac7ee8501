// Helpers shared by the test programs: the asset root and throw-away folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Every component type of the engine in the global registry (RegisterPlatformComponents), once per test
// program. The game's fixtures register the game's on top (RegisterGameTypes, support/HeadlessGame.hpp).
void RegisterEngineTypes();

// The game's real asset folder (assets/ of the source tree).
std::filesystem::path AssetRoot();

// Whole-file bytes, bypassing the code under test: what is on disk, and planting damaged files.
// ReadRaw of a missing file is empty.
std::string ReadRaw(const std::filesystem::path& path);
void WriteRaw(const std::filesystem::path& path, std::string_view bytes);

// A fresh empty folder under the system temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace testsupport
