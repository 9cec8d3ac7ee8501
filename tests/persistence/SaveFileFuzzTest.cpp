// Robustness of the save-file reader against random and mutated bytes (fixed seeds, in memory).
#include "persistence/RankTop200SaveData.hpp"
#include "persistence/SaveAndLoad.hpp"
#include "persistence/SaveFileFrame.hpp"
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

#include <random>

namespace {

// Applies to the mutation test only; the random-bytes test has its own count of 3000.
constexpr int kMutations = 2000;

// Builds ten rows whose first number climbs from 1 to 10 while the second falls from 5000 to 4991
// and the third from 40 to 31. The names hold multi-byte characters, so an edit can also split a
// character.
RankTop200SaveData Sample() {
    RankTop200SaveData data;
    for (int i = 0; i < 10; ++i) {
        data.Top100.push_back({i + 1, 5000 - i, 40 - i, "名字" + std::to_string(i)});
    }
    return data;
}

// Whatever decodes must survive another save and load unchanged.
void CheckDecodes(std::string_view bytes) {
    // A refusal ends the check here without failing, because damaged input may be refused; only a
    // wrong round trip is an error.
    std::optional<RankTop200SaveData> data = SaveAndLoad::TryDecode<RankTop200SaveData>(bytes, "fuzz");
    if (data) {
        std::string again = SaveFileFrame::Encode(SaveJson::Dump(SaveJson::Write(*data)));
        EXPECT_EQ(SaveAndLoad::TryDecode<RankTop200SaveData>(again, "again"), data);
    }
}

std::string Mutate(const std::string& valid, std::mt19937& rng) {
    // Gives an index from 0 to size - 1. A size of 0 would wrap around to the largest size_t, so
    // the loop below stops as soon as the text is empty.
    auto pick = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size - 1)(rng); };
    std::string bytes = valid;
    static constexpr char kJsonBits[] = "{}[]\",:\\0123456789-.eE tnuf";
    int edits = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
            case 0:
                bytes[pick(bytes.size())] = static_cast<char>(rng());
                break;
            case 1:
                // The new length is at least one byte shorter and may be 0, which ends the edits
                // early.
                bytes.resize(pick(bytes.size()));
                break;
            case 2:
                bytes.insert(pick(bytes.size()), 1, static_cast<char>(rng()));
                break;
            case 3:
                // The - 1 leaves out the array's closing null byte.
                bytes[pick(bytes.size())] = kJsonBits[pick(sizeof kJsonBits - 1)];
                break;
            case 4:
                bytes[22] = static_cast<char>(rng());
                break;  // the text length
        }
    }
    return bytes;
}

// Thousands of refusals are logged; the capture still sees them, the console does not.
class QuietConsole {
public:
    // The level is changed for the object's lifetime. Copying is deleted because a destroyed copy
    // would switch the console back on too early.
    QuietConsole() { platform::Log::SetLevel("off"); }
    ~QuietConsole() { platform::Log::SetLevel("info"); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};

class SaveFileFuzz : public ::testing::TestWithParam<unsigned> {
protected:
    // Built before the test body and destroyed after it, so it covers the whole run.
    QuietConsole m_quiet;
};

}  // namespace

TEST_P(SaveFileFuzz, RandomBytesAreRefusedWithoutHarm) {
    std::mt19937 rng(GetParam());
    platform::LogCapture log;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 80 inclusive, so empty input is tried too.
        std::string bytes(std::uniform_int_distribution<size_t>(0, 80)(rng), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(rng());
        }
        CheckDecodes(bytes);
    }
    EXPECT_EQ(log.Count("fuzz"), 3000u);  // random bytes never make a frame
}

TEST_P(SaveFileFuzz, MutatedValidFramesDecodeOrAreRefused) {
    std::mt19937 rng(GetParam());
    const std::string valid = SaveFileFrame::Encode(SaveJson::Dump(SaveJson::Write(Sample())));
    // Fatal on purpose: if the untouched frame did not decode, the counts below would say nothing
    // about the mutations.
    ASSERT_EQ(SaveAndLoad::TryDecode<RankTop200SaveData>(valid, "valid"), Sample());
    platform::LogCapture log;
    int decoded = 0;
    for (int i = 0; i < kMutations; ++i) {
        std::string bytes = Mutate(valid, rng);
        CheckDecodes(bytes);
        decoded += SaveAndLoad::TryDecode<RankTop200SaveData>(bytes, "fuzz").has_value() ? 1 : 0;
    }
    // Digit edits inside numbers and names keep some frames valid: both paths were walked, and every
    // refusal was logged (twice per refused frame: CheckDecodes and the count above).
    EXPECT_GT(decoded, 0);
    EXPECT_LT(decoded, kMutations);
    EXPECT_EQ(log.Count("fuzz"), 2u * static_cast<size_t>(kMutations - decoded));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SaveFileFuzz, ::testing::Values(1u, 20240506u, 987654321u));

TEST(SaveFileFuzzEdges, DeeplyNestedTextIsRefusedWithoutRunningOutOfStack) {
    platform::LogCapture log;
    // The texts go into well-formed frames, so the nesting reaches the JSON reader. One is
    // balanced, one is cut off inside an object and one is cut off as a bare array.
    const std::string deep(50000, '[');
    const std::string texts[] = {deep + std::string(50000, ']'), "{\"Top100\":" + deep, deep};
    for (const std::string& text : texts) {
        EXPECT_EQ(SaveAndLoad::TryDecode<RankTop200SaveData>(SaveFileFrame::Encode(text), "deep"),
                  std::nullopt);
    }
}
