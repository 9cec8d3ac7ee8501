// Helpers shared by the test programs: the asset root and throw-away folders.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The game's real asset folder (assets/ of the source tree).
std::filesystem::path AssetRoot();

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
