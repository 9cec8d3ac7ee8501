/*
 * Runs Storage against real files and folders: atomic writes that create, replace or fail, then
 * reads, deletes, folder creation and the choice of the data folder. The file tests each work in a
 * temporary folder, set the scene with WriteRaw and look at the result with ReadRaw, so that
 * Storage is not checked only by itself. Where one rule has several situations, a table of cases
 * feeds a single loop that prepares a new folder for each. Logs are captured just before the calls
 * under test, so the setup adds nothing to them. The environment and the data folder belong to the
 * whole process, and the tests that change them put them back.
 */
#include "platform/storage/Storage.hpp"

#include "platform/core/Log.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::Storage;
using testsupport::TempDir;

using testsupport::ReadRaw;
using testsupport::WriteRaw;

namespace {

// Lists one level only, by bare name. Directory iteration has no defined order, so the names are
// sorted to make two listings comparable.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // the setenv below.
            m_old = old;
        }
        // A null value means the variable must be absent during the test, which differs from being
        // set to an empty string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty m_old records that the variable did not exist, so it is removed again instead of
    // being left behind empty.
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST(Storage, AtomicWriteCreatesThenReplacesAndLeavesNoTemporary) {
    TempDir dir;
    fs::path path = dir.Path() / "save.json";
    // The explicit length of 4 keeps the bytes after the zero. Built from the literal alone, the
    // string would end after "a" and the test would miss truncation at a zero byte.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, binary));
    EXPECT_EQ(Storage::ReadFile(path), binary);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadRaw(path), "second");
    ASSERT_TRUE(Storage::WriteFileAtomic(path, ""));
    // An empty file reads as an empty string, not as nullopt, which stands for a file that could
    // not be read.
    EXPECT_EQ(Storage::ReadFile(path), "");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"save.json"});
}

// Whatever sits at the temporary name (left by a killed writer or planted) is cleared, never written
// through, and the save goes ahead.
TEST(Storage, AtomicWriteClearsWhateverIsAtTheTemporaryName) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    // Each lambda puts a different obstacle at save.json.tmp. The pipe is there because opening
    // one for writing can wait for a reader without end, so it has to be removed and not opened.
    const Case cases[] = {
        {"a stale temporary",
         [](const fs::path& folder) { WriteRaw(folder / "save.json.tmp", std::string(10000, 'z')); }},
        {"a folder with files",
         [](const fs::path& folder) {
             // The folder is not empty, so a plain remove would fail on it; clearing has to take
             // its contents too.
             fs::create_directories(folder / "save.json.tmp" / "inside");
             WriteRaw(folder / "save.json.tmp" / "inside" / "file", "x");
         }},
        {"a link to another file",
         [](const fs::path& folder) {
             // If the write followed the link, "new" would land in this file. Its contents are
             // compared after the save.
             WriteRaw(folder / "other", "other contents");
             fs::create_symlink(folder / "other", folder / "save.json.tmp");
         }},
        {"a pipe",
         [](const fs::path& folder) { ASSERT_EQ(::mkfifo((folder / "save.json.tmp").c_str(), 0644), 0); }},
        {"a read-only file",
         [](const fs::path& folder) {
             WriteRaw(folder / "save.json.tmp", "stale");
             fs::permissions(folder / "save.json.tmp", fs::perms::owner_read);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir.Path());
        ASSERT_TRUE(Storage::WriteFileAtomic(dir.Path() / "save.json", "new"));
        EXPECT_EQ(ReadRaw(dir.Path() / "save.json"), "new");
        // symlink_status looks at the link itself. A check that follows links would report a
        // dangling one as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "save.json.tmp")));
        // Only the link case creates this file.
        if (fs::exists(dir.Path() / "other")) {
            EXPECT_EQ(ReadRaw(dir.Path() / "other"), "other contents");
        }
    }
}

// Every way the write can fail before the rename must leave what was there before.
TEST(Storage, FailedAtomicWriteLeavesTheOldFileWholeAndLogs) {
    struct Case {
        const char* name;
        const char* target;
        std::function<void(const fs::path&)> arrange;
    };
    // The two cases fail at different stages: a file cannot be renamed over a folder, while a
    // missing parent leaves nowhere to put even the temporary.
    const Case cases[] = {
        {"rename onto a folder", "slot",
         [](const fs::path& folder) { fs::create_directories(folder / "slot" / "inside"); }},
        {"folder missing", "missing/save.json", [](const fs::path&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteRaw(dir.Path() / "save.json", "old contents");
        c.arrange(dir.Path());
        // Taken after the case is arranged, so the comparison at the end shows that the failed
        // write neither left a temporary nor removed anything.
        std::vector<std::string> before = Names(dir.Path());
        LogCapture log;
        EXPECT_FALSE(Storage::WriteFileAtomic(dir.Path() / c.target, "new contents"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, (dir.Path() / c.target).string()));
        EXPECT_EQ(ReadRaw(dir.Path() / "save.json"), "old contents");
        EXPECT_EQ(Names(dir.Path()), before);
    }
}

TEST(Storage, FailedAtomicWriteInAReadOnlyFolderKeepsTheOldFile) {
    // Root is not bound by permission bits, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    TempDir dir;
    fs::path path = dir.Path() / "save.json";
    WriteRaw(path, "old contents");
    // Read and execute still let files be found and opened, but without write permission no entry
    // can be created or renamed in the folder.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    EXPECT_FALSE(Storage::WriteFileAtomic(path, "new contents"));
    // Rights come back before any further check so that the temporary folder can be cleaned up.
    // The check above is an EXPECT, which lets this line run even when it fails.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string()));
    EXPECT_EQ(ReadRaw(path), "old contents");
}

TEST(Storage, ReadExistsAndDelete) {
    TempDir dir;
    fs::path path = dir.Path() / "a.bin";
    {
        // The inner scope ends this capture before the folder checks, which expect entries,
        // whereas a missing file must log none.
        LogCapture log;
        EXPECT_EQ(Storage::ReadFile(path), std::nullopt);
        EXPECT_FALSE(Storage::FileExists(path));
        EXPECT_TRUE(Storage::DeleteFile(path));  // nothing there is no failure
        EXPECT_TRUE(log.Entries().empty());
    }
    WriteRaw(path, "x");
    EXPECT_TRUE(Storage::FileExists(path));
    EXPECT_TRUE(Storage::DeleteFile(path));
    EXPECT_FALSE(fs::exists(path));

    // A folder is not a file: it does not exist as one, cannot be read as one, and is not removed.
    fs::create_directories(dir.Path() / "folder" / "inside");
    LogCapture log;
    EXPECT_FALSE(Storage::FileExists(dir.Path() / "folder"));
    EXPECT_EQ(Storage::ReadFile(dir.Path() / "folder"), std::nullopt);
    EXPECT_FALSE(Storage::DeleteFile(dir.Path() / "folder"));
    EXPECT_TRUE(fs::exists(dir.Path() / "folder" / "inside"));
    // Two entries for the three calls above: refusing a folder is worth a message, unlike finding
    // nothing at a path.
    EXPECT_EQ(log.Count("folder"), 2u);
}

TEST(Storage, EnsureFolderCreatesParentsAndRefusesAFileInTheWay) {
    TempDir dir;
    EXPECT_TRUE(Storage::EnsureFolder(dir.Path() / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a" / "b"));
    WriteRaw(dir.Path() / "file", "x");
    LogCapture log;
    EXPECT_FALSE(Storage::EnsureFolder(dir.Path() / "file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "file"));
}

TEST(Storage, DefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The last case has neither variable and falls back to a relative path, which depends on the
    // working directory.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/plateful"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/plateful"},  // XDG paths must be absolute
        {nullptr, "/home/p", "/home/p/.local/share/plateful"},
        {nullptr, nullptr, "plateful-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both guards live for one pass of the loop, so each case starts from the real environment
        // again.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path(c.expected));
    }
}

TEST(Storage, SetDataFolderOverridesTheDefault) {
    // The folder is remembered and set back at the end, since later tests in the same process
    // would otherwise use a path that need not exist.
    fs::path before = Storage::DataFolder();
    Storage::SetDataFolder("/somewhere/else");
    EXPECT_EQ(Storage::DataFolder(), fs::path("/somewhere/else"));
    Storage::SetDataFolder(before);
}
