// Runs of the real program on a data folder the player cannot fully use: files left by another user, a
// read-only file or mount, a lock nobody can open, a disk that fills up in play, a level table of random
// bytes. Each must stop (or go on read-only) with one line that names the file and the fix, and leave
// every save file exactly as it was.
#include "persistence/LocalSave.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/ChildProcess.hpp"
#include "support/SmallDisk.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kPlayer = 65534;  // nobody: an ordinary player when the tests run as root

// Every regular file of the folder, by name, with its bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const fs::path& folder, const std::vector<std::string>& only = {}) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && (only.empty() || std::count(only.begin(), only.end(), name) > 0)) {
            files[name] = testsupport::ReadRaw(entry.path());
        }
    }
    return files;
}

std::vector<std::string> Names(const Snapshot& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
    }
    return names;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

bool Root() {
    return ::geteuid() == 0;
}

// A file of another user that this player may neither read nor write: made by root and kept 0600,
// or (without root) the player's own file with no permissions at all.
void MakeForeign(const fs::path& file, std::string_view bytes) {
    testsupport::WriteRaw(file, bytes);
    fs::permissions(file, Root() ? fs::perms(0600) : fs::perms::none);
}

// The player's progress files: what must never change when nothing could be saved.
const std::vector<std::string> kSaveFiles = {"prefs.sqlite3", "dataScore.json", "dataLevel.json"};

class EnvironmentFault : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(m_program)) << "build the plateful target first: " << m_program;
        Seed(m_data.Path());
    }

    // A folder as a player leaves it: a first run's files, past the guided level, closed cleanly (no
    // "-wal" or "-shm" beside the database).
    void Seed(const fs::path& folder) const {
        const testsupport::RunResult first =
            testsupport::RunProgram(m_program, "--headless --frames 5 --data-dir " + folder.string());
        ASSERT_EQ(first.exitCode, 0) << first.output;
        {
            platform::ScopedPrefs prefs(folder);
            LocalSave::SetInt("HasGuide", 1);
            LocalSave::SetInt("CurLV", 7);
            ASSERT_TRUE(LocalSave::SaveAll());
        }
        ASSERT_FALSE(fs::exists(folder / "prefs.sqlite3-wal"));
    }

    // Hands the folder and its files to the unprivileged player (when running as root).
    static void GiveToPlayer(const fs::path& folder) {
        if (!Root()) {
            return;
        }
        ASSERT_EQ(::chown(folder.c_str(), kPlayer, kPlayer), 0);
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_EQ(::lchown(entry.path().c_str(), kPlayer, kPlayer), 0) << entry.path();
        }
    }

    // Whether the unprivileged player can run the built game on its assets: a build tree in a folder
    // only root may enter (a clone under /root) cannot be tested as another user.
    bool PlayerCanRun() const {
        if (!Root()) {
            return true;
        }
        const std::string asset = std::string(PLATEFUL_SOURCE_ASSETS) + "/refdata/lv_chessbroad.txt";
        return RunAsPlayer("--version").exitCode == 0 &&
               testsupport::RunProgram("/usr/bin/test", "-r " + asset, Drop()).exitCode == 0;
    }

    static std::string Drop() {
        return Root() ? "setpriv --reuid=" + std::to_string(kPlayer) + " --regid=" + std::to_string(kPlayer) +
                            " --clear-groups"
                      : std::string();
    }

    // Runs the game as the player: under root the child drops to nobody, since root opens any file.
    testsupport::RunResult RunAsPlayer(const std::string& arguments) const {
        return testsupport::RunProgram(m_program, arguments, Drop());
    }

    fs::path m_program = testsupport::BuiltProgram("plateful");
    testsupport::TempDir m_data;
};

struct StartFault {
    const char* name;
    // Leaves the fault in the data folder.
    void (*make)(const fs::path& folder);
    // The file the one line names (empty: the data folder itself), and what it says after the path.
    const char* file;
    const char* message;
    // Whether --read-only plays on: the files can still be read.
    bool readOnlyPlays;
};

class StartFaults : public EnvironmentFault, public ::testing::WithParamInterface<StartFault> {};

// The start is refused before anything is opened, read-only or not, and nothing changes: not a save
// file, not the log, not the lock.
TEST_P(StartFaults, StopWithOneLineNamingTheFileAndLeaveEveryFileAsItWas) {
    if (!PlayerCanRun()) {
        GTEST_SKIP() << "an unprivileged user cannot reach the build tree or its assets";
    }
    const StartFault& fault = GetParam();
    GiveToPlayer(m_data.Path());
    fault.make(m_data.Path());
    const Snapshot before = Take(m_data.Path());

    const testsupport::RunResult run = RunAsPlayer("--headless --frames 30 --data-dir " + m_data.Str());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const fs::path named = *fault.file == '\0' ? m_data.Path() : m_data.Path() / fault.file;
    EXPECT_EQ(run.output, "plateful: " + named.string() + " " + fault.message + "\n");
    EXPECT_EQ(Take(m_data.Path()), before);

    const testsupport::RunResult readOnly =
        RunAsPlayer("--headless --frames 30 --read-only --data-dir " + m_data.Str());
    if (fault.readOnlyPlays) {
        EXPECT_EQ(readOnly.exitCode, 0) << readOnly.output;
        EXPECT_EQ(Count(readOnly.output, "playing without saving (--read-only)"), 1u) << readOnly.output;
    } else {
        EXPECT_EQ(readOnly.exitCode, 1) << readOnly.output;
    }
    EXPECT_EQ(Take(m_data.Path()), before);
    EXPECT_EQ(Names(before), Names(Take(m_data.Path())));
    // So that the folder can be removed, by whichever user runs the tests.
    fs::permissions(m_data.Path(), fs::perms(0755));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StartFaults,
    ::testing::Values(
        // A run as root was killed and left its log beside the database: the database is healthy.
        StartFault{"ForeignWal",
                   [](const fs::path& folder) { MakeForeign(folder / "prefs.sqlite3-wal", ""); },
                   "prefs.sqlite3-wal",
                   "is not readable by this user; fix its owner, or choose another "
                   "folder with --data-dir",
                   false},
        StartFault{"ForeignShm",
                   [](const fs::path& folder) {
                       MakeForeign(folder / "prefs.sqlite3-shm", std::string(32768, '\0'));
                   },
                   "prefs.sqlite3-shm",
                   "is not readable by this user; fix its owner, or choose another "
                   "folder with --data-dir",
                   false},
        StartFault{"ReadOnlyDatabase",
                   [](const fs::path& folder) { fs::permissions(folder / "prefs.sqlite3", fs::perms(0444)); },
                   "prefs.sqlite3",
                   "is not writable by this user; fix its owner, or choose another folder "
                   "with --data-dir, or play without saving with --read-only",
                   true},
        // The folder itself: no log, no new database, no leaderboard could be written there.
        StartFault{
            "ReadOnlyFolder", [](const fs::path& folder) { fs::permissions(folder, fs::perms(0555)); }, "",
            "is not writable by this user; fix its owner, or choose another folder with --data-dir, or "
            "play without saving with --read-only",
            true},
        StartFault{
            "ReadOnlyLeaderboard",
            [](const fs::path& folder) { fs::permissions(folder / "dataScore.json", fs::perms(0444)); },
            "dataScore.json",
            "is not writable by this user; fix its owner, or choose another folder "
            "with --data-dir, or play without saving with --read-only",
            true}),
    [](const ::testing::TestParamInfo<StartFault>& param) { return std::string(param.param.name); });

// A lock file nobody can open is as good as a held lock: the game does not run beside a game it cannot
// see. A read-only run writes nothing, so it may go on without the lock.
TEST_F(EnvironmentFault, ALockFileThatCannotBeOpenedKeepsTheGameOut) {
    if (!PlayerCanRun()) {
        GTEST_SKIP() << "an unprivileged user cannot reach the build tree or its assets";
    }
    GiveToPlayer(m_data.Path());
    fs::remove(m_data.Path() / "plateful.lock");
    MakeForeign(m_data.Path() / "plateful.lock", "1\n");
    const Snapshot before = Take(m_data.Path());

    const testsupport::RunResult run = RunAsPlayer("--headless --frames 30 --data-dir " + m_data.Str());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output, "plateful: cannot take the one-game lock: " + m_data.Str() +
                              "/plateful.lock is not readable by this user; fix its owner, or choose another "
                              "folder with --data-dir\n");
    EXPECT_EQ(Take(m_data.Path()), before);

    const testsupport::RunResult readOnly =
        RunAsPlayer("--headless --frames 30 --read-only --data-dir " + m_data.Str());
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.output;
    EXPECT_EQ(Take(m_data.Path()), before);
}

// A folder on a read-only mount: the start says so; --read-only plays from the saved progress.
TEST_F(EnvironmentFault, AReadOnlyMountStopsTheStartAndPlaysReadOnlyOnRequest) {
    testsupport::SmallDisk mount("4m");
    if (!mount.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root (CI runs as root)";
    }
    if (!PlayerCanRun()) {
        GTEST_SKIP() << "an unprivileged user cannot reach the build tree or its assets";
    }
    const fs::path folder = mount.Path() / "data";
    fs::create_directories(folder);
    fs::copy(m_data.Path(), folder, fs::copy_options::recursive);
    ASSERT_EQ(::mount(nullptr, mount.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    const Snapshot before = Take(folder);

    const testsupport::RunResult run = RunAsPlayer("--headless --frames 30 --data-dir " + folder.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output,
              "plateful: " + folder.string() +
                  " is on a read-only file system; choose another folder with --data-dir, or play "
                  "without saving with --read-only\n");

    // The level in the file is the one played: the bot's first result names it.
    const testsupport::RunResult readOnly =
        RunAsPlayer("--headless --autoplay --seed 2 --frames 6000 --log-level info --read-only --data-dir " +
                    folder.string());
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.output;
    EXPECT_NE(readOnly.output.find("autoplay: level 7 "), std::string::npos) << readOnly.output;
    EXPECT_EQ(Take(folder), before);
}

// The disk fills up during play: every save fails, the first failure is logged, the rest are counted,
// and the run ends with status 1 saying that its progress is not saved. The files are as they were.
TEST_F(EnvironmentFault, ADiskThatFillsUpInPlayIsLoggedOnceThenCountedAndTheFilesStayWhole) {
    testsupport::SmallDisk mount("4m");
    if (!mount.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root (CI runs as root)";
    }
    const fs::path folder = mount.Path() / "data";
    fs::create_directories(folder);
    fs::copy(m_data.Path(), folder, fs::copy_options::recursive);
    const Snapshot before = Take(folder, kSaveFiles);
    {
        // 25 times faster than a player: the level takes over a second, so the disk is full well
        // before it ends.
        testsupport::RunningProgram run(
            m_program, {"--headless", "--autoplay", "--seed", "2", "--dt", "0.025", "--fps-cap", "1000",
                        "--log-level", "info", "--data-dir", folder.string()});
        ASSERT_TRUE(run.ReadUntil("main screen ready")) << run.Output();
        mount.Fill();
        ASSERT_TRUE(run.ReadUntil("autoplay: level 7 won")) << run.Output();
        run.Signal(SIGTERM);
        run.ReadToEnd();
        EXPECT_EQ(run.Wait(), 1) << run.Output();
        const std::string& output = run.Output();
        EXPECT_EQ(Count(output, "Saving preferences to " + (folder / "prefs.sqlite3").string() +
                                    " failed (database or disk is full)"),
                  1u)
            << output;
        EXPECT_EQ(
            Count(output, "Saving preferences to " + (folder / "prefs.sqlite3").string() + " failed again"),
            1u)
            << output;
        // Each file's first failure and the counts at the end, not one line per attempt.
        EXPECT_LE(Count(output, "No space left on device"), 10u) << output;
        EXPECT_EQ(Count(output, "plateful: the progress of this run is not saved: the disk of " +
                                    (folder / "prefs.sqlite3").string() + " is full; free some space on it"),
                  1u)
            << output;
        EXPECT_EQ(output.find("Progress saved"), std::string::npos) << output;
    }
    mount.Free();
    EXPECT_EQ(Take(folder, kSaveFiles), before);
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite3-wal"));
}

// A level table of random bytes has no usable row: the start ends with status 1 and writes nothing.
TEST_F(EnvironmentFault, ALevelTableOfRandomBytesEndsTheStart) {
    testsupport::TempDir assets;
    const fs::path source = PLATEFUL_SOURCE_ASSETS;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != "refdata") {
            fs::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
        }
    }
    fs::create_directories(assets.Path() / "refdata");
    for (const auto& entry : fs::directory_iterator(source / "refdata")) {
        if (entry.path().filename() != "lv_chessbroad.txt") {
            fs::create_symlink(entry.path(), assets.Path() / "refdata" / entry.path().filename());
        }
    }
    std::mt19937 random(21);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>(random() & 0xFF));
    }
    testsupport::WriteRaw(assets.Path() / "refdata" / "lv_chessbroad.txt", bytes);
    const Snapshot before = Take(m_data.Path(), kSaveFiles);

    const testsupport::RunResult run = testsupport::RunProgram(
        m_program, "--headless --frames 30 --assets " + assets.Str() + " --data-dir " + m_data.Str());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("Start-up failed: the table refdata/lv_chessbroad is missing or has no usable row"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(Take(m_data.Path(), kSaveFiles), before);
    EXPECT_FALSE(fs::exists(m_data.Path() / "prefs.sqlite3-wal"));
}

}  // namespace
