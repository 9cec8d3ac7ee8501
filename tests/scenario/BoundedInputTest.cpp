// The real program started on bad inputs: stored numbers at the edges, save files that cannot be
// read or are in the way, missing game data and a bad command line. Each row is one run.
#include "economy/ChestMgr.hpp"
#include "economy/CurrencyMgr.hpp"
#include "persistence/LocalSave.hpp"
#include "persistence/RankTop200SaveData.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "persistence/SaveFileFrame.hpp"
#include "platform/prefs/Prefs.hpp"
#include "puzzle/GameDataMgr.hpp"
#include "support/ChildProcess.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The stored keys of the three props. One row plants through this list and reads back through it,
// so a key added here is both filled and checked.
constexpr const char* kProps[] = {"OnlyOne_PROPNUM_Prompt", "OnlyOne_PROPNUM_Freeze",
                                  "OnlyOne_PROPNUM_Reorder"};

// Both paths are temporary folders made for one row by the test body, so a row may overwrite or
// delete in them without touching the real assets or another row's saves.
struct Input {
    fs::path data;
    fs::path assets;  // a copy of the game's assets the row may spoil
};

// One run of the program: plant prepares the folders before it starts and check looks at them
// after it has ended. The test body calls plant unconditionally, so a row with nothing to prepare
// still gives an empty lambda, while check may be left as {}. The output texts are matched as
// substrings, in no set order.
struct Case {
    const char* name;
    std::function<void(const Input&)> plant;
    std::string arguments;  // after --headless, --data-dir and --assets
    int exitCode;
    std::vector<std::string> output;  // texts the run must print
    std::function<void(const Input&)> check;
};

// Writes preferences into the row's data folder from the test's own process. The store is open
// only for this call and is saved before it closes, so the values are on disk when the program
// starts. HasGuide is set before write runs, which lets a row replace it.
void Prefs(const Input& in, const std::function<void()>& write) {
    platform::ScopedPrefs prefs(in.data);
    LocalSave::SetInt("HasGuide", 1);
    write();
    ASSERT_TRUE(LocalSave::SaveAll());
}

// A key that was not stored reads as -1, so a missing value fails the rows' lower bounds instead
// of passing as zero.
int StoredInt(const Input& in, std::string_view key) {
    platform::ScopedPrefs prefs(in.data);
    return LocalSave::GetInt(key, -1);
}

// Finds the copies set aside for one save file, in whatever order the folder lists them. Rows
// therefore assert that there is exactly one before they use element 0.
std::vector<fs::path> Aside(const Input& in, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(in.data)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "dataScore.json.corrupt-1" counts for "dataScore.json", the plain "dataScore.json"
        // does not.
        if (entry.path().filename().string().rfind(name + ".corrupt-", 0) == 0) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The file was written anew by the run and reads as a whole leaderboard.
void ExpectWholeLeaderboard(const Input& in, const std::string& name) {
    // An absent or unreadable file gives no value, which the assertion below stops on before the
    // list is dereferenced.
    std::optional<RankTop200SaveData> list =
        SaveAndLoad::TryLoadData<RankTop200SaveData>(in.data.string(), name);
    ASSERT_TRUE(list.has_value()) << name;
    // A count of 100 also shows that the list was filled anew: the oversized file planted by one
    // row holds an empty Top100.
    EXPECT_EQ(list->Top100.size(), 100u);
}

// Each row fills Case in field order: name, plant, arguments, exit code, expected texts, check.
// The rows pass --frames so the run ends by itself. Exit code 0 means the program coped with the
// input, 1 that start-up stopped on bad game data, 2 that the command line was refused.
const Case kCases[] = {
    {"a level counter past the level table starts on its last level",
     [](const Input& in) { Prefs(in, [] { LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 1000000); }); },
     "--frames 60 --log-level info",
     0,
     {"The saved level 1000000 is past the last level of the level table (99999); playing level 99999"},
     {}},
    {"a level counter near the top of int likewise",
     [](const Input& in) { Prefs(in, [] { LocalSave::SetInt(GameDataMgr::CUR_LEVEL, 1073741820); }); },
     "--frames 60 --log-level info",
     0,
     {"past the last level of the level table (99999)"},
     {}},
    {"props at the top of int take more from the chest without wrapping",
     [](const Input& in) {
         Prefs(in, [] {
             for (const char* key : kProps) {
                 // One more prop on top of INT_MAX would wrap to a negative number in plain int
                 // arithmetic, which the check below would catch.
                 LocalSave::SetInt(key, INT_MAX);
             }
             // Gold is stored as text because the amount, 2^53, is far outside the range of int.
             LocalSave::SetString(CurrencyMgr::GOLD, "9007199254740992");
         });
     },
     "--autoplay --seed 2 --frames 900",
     0,
     {},
     [](const Input& in) {
         // Without an opened chest the props would still be full and the loop below would prove
         // nothing.
         EXPECT_GT(StoredInt(in, ChestMgr::HASOPENTIME), 0) << "the bot opened the chest";
         for (const char* key : kProps) {
             // Full again, less at most the one taken into the level in play.
             EXPECT_GE(StoredInt(in, key), INT_MAX - 1) << key;
         }
     }},
    {"coins past 2^53 read as 2^53",
     [](const Input& in) { Prefs(in, [] { LocalSave::SetString(CurrencyMgr::GOLD, "1e300"); }); },
     "--frames 60",
     0,
     {"Balance \"Gold\" holds 1e+300; reading it as 9007199254740992"},
     {}},
    {"a leaderboard file over 4 MB is kept aside and made anew",
     [](const Input& in) {
         // Trailing spaces are valid JSON whitespace, so the content stays well formed and only
         // the size, 5 MB against a limit of 4 MB, is wrong with it.
         testsupport::WriteRaw(in.data / "dataScore.json",
                               SaveFileFrame::Encode(R"({"Top100":[]})" + std::string(5 * 1024 * 1024, ' ')));
     },
     "--frames 60",
     0,
     {"more than a save file can", "重新创建一个"},
     [](const Input& in) {
         ASSERT_EQ(Aside(in, "dataScore.json").size(), 1u);
         // The padding alone is 5 MB and the JSON before it adds a little more, so a copy cut
         // short at the limit would fail here.
         EXPECT_GT(fs::file_size(Aside(in, "dataScore.json")[0]), 5u * 1024 * 1024);
         ExpectWholeLeaderboard(in, "dataScore.json");
     }},
    {"an undecodable leaderboard file is kept aside and made anew",
     [](const Input& in) { testsupport::WriteRaw(in.data / "dataLevel.json", "not a save file"); },
     "--frames 60",
     0,
     {"dataLevel.json cannot be decoded"},
     [](const Input& in) {
         ASSERT_EQ(Aside(in, "dataLevel.json").size(), 1u);
         // The copy must hold the planted bytes unchanged, so that whatever was in the file can
         // still be recovered.
         EXPECT_EQ(testsupport::ReadRaw(Aside(in, "dataLevel.json")[0]), "not a save file");
         ExpectWholeLeaderboard(in, "dataLevel.json");
     }},
    {"a folder in place of a leaderboard file is moved aside",
     [](const Input& in) { fs::create_directories(in.data / "dataScore.json" / "inside"); },
     "--frames 60",
     0,
     {"it is not a file"},
     [](const Input& in) {
         ASSERT_EQ(Aside(in, "dataScore.json").size(), 1u);
         ExpectWholeLeaderboard(in, "dataScore.json");
     }},
    {"a folder planted at a save's temporary name is cleared",
     [](const Input& in) {
         // The folder is given contents on purpose: a plain remove works on an empty folder but
         // fails on one that still holds something.
         fs::create_directories(in.data / "dataLevel.json.tmp" / "inside");
         testsupport::WriteRaw(in.data / "dataLevel.json.tmp" / "inside" / "file", "x");
     },
     "--frames 60",
     0,
     {},
     [](const Input& in) {
         // Two things are needed here: the obstacle is gone, and the save that goes through this
         // temporary name still arrived whole.
         EXPECT_FALSE(fs::exists(in.data / "dataLevel.json.tmp"));
         ExpectWholeLeaderboard(in, "dataLevel.json");
     }},
    {"an empty --data-dir is refused",
     [](const Input&) {},
     "--frames 60 --data-dir ''",
     2,
     {"--data-dir needs a folder"},
     {}},
    {"a missing table stops the start and names it",
     [](const Input& in) { fs::remove(in.assets / "refdata" / "lv_chessbroad.txt"); },
     "--frames 60",
     1,
     {"Start-up failed: the table refdata/lv_chessbroad is missing"},
     [](const Input& in) {
         // Nothing was written over the (here empty) saves.
         EXPECT_FALSE(fs::exists(in.data / "dataScore.json"));
     }},
    {"a table without one usable row likewise",
     [](const Input& in) {
         // The file exists and has its heading lines but no data row after them, which is a
         // different case from the missing file above.
         testsupport::WriteRaw(in.assets / "refdata" / "fruitname.txt", "Fruit types\nIndex\tName\n");
     },
     "--frames 60",
     1,
     {"Start-up failed: the table refdata/fruitname is missing or has no usable row"},
     {}},
    {"a broken template stops the start and names it",
     [](const Input& in) { testsupport::WriteRaw(in.assets / "templates" / "GameScene.json", "{\"name\":"); },
     "--frames 60",
     1,
     {"Start-up failed: the template templates/GameScene is missing or broken"},
     {}},
};

// The row's name in failure messages, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class BoundedInput : public ::testing::TestWithParam<Case> {};

// Plants the row's input, runs the built program as a child process, then compares exit code,
// output and files. A child is used so that a failed start ends that process and not the test, and
// its exit code can be read.
TEST_P(BoundedInput, RunsAsAPlayerWouldWant) {
    const Case& c = GetParam();
    const fs::path program = testsupport::BuiltProgram("plateful");
    ASSERT_TRUE(fs::exists(program)) << "build the plateful target first: " << program;
    testsupport::TempDir data;
    testsupport::TempDir assets;
    // The copy has to be recursive because rows spoil files in subfolders such as refdata and
    // templates.
    fs::copy(PLATEFUL_TEST_ASSETS, assets.Path(), fs::copy_options::recursive);
    const Input in{data.Path(), assets.Path()};
    c.plant(in);

    std::string arguments = "--headless --assets " + assets.Str() + " " + c.arguments;
    // A row that tests --data-dir brings its own, and adding the usual one as well would give the
    // program two values for the same option.
    if (c.arguments.find("--data-dir") == std::string::npos) {
        arguments += " --data-dir " + data.Str();
    }
    const testsupport::RunResult run = testsupport::RunProgram(program, arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& text : c.output) {
        EXPECT_NE(run.output.find(text), std::string::npos) << "missing: " << text << "\n" << run.output;
    }
    // Calling an empty std::function throws, so rows that left check as {} are skipped here.
    if (c.check) {
        c.check(in);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BoundedInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so everything else becomes an underscore: "coins
                             // past 2^53 read as 2^53" turns into "coins_past_2_53_read_as_2_53".
                             // Row names must still differ after this, since duplicate test names
                             // are rejected.
                             std::string name;
                             for (const char* p = row.param.name; *p != '\0'; ++p) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
