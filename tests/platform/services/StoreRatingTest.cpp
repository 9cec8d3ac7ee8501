// StoreRating: every request is recorded; only a well-formed https page reaches the opener.
#include "platform/services/StoreRating.hpp"

#include "platform/services/AnalyticsSink.hpp"
#include "platform/storage/Storage.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept at namespace scope so that a plain function can serve as the opener. The fixture
// constructor resets both variables, which keeps one test's calls out of the next test's counts.
std::vector<std::string> g_opened;
bool g_openerAnswer = true;

bool FakeOpener(const std::string& url) {
    g_opened.push_back(url);
    return g_openerAnswer;
}

class StoreRatingTest : public ::testing::Test {
protected:
    StoreRatingTest() {
        // The member dir is built before this body runs, so its path is ready here. A fresh folder
        // per test means Analytics() finds only what that test recorded.
        platform::Storage::SetDataFolder(dir.Path());
        g_opened.clear();
        g_openerAnswer = true;
    }
    // The opener outlives the fixture, so it is taken out again. Otherwise
    // WithoutAnOpenerTheRequestIsOnlyRecorded would depend on which test ran before it.
    ~StoreRatingTest() override { platform::StoreRating::SetUrlOpener(nullptr); }

    [[nodiscard]] std::string Analytics() const {
        return testsupport::ReadRaw(dir.Path() / std::string(platform::AnalyticsSink::FileName));
    }

    testsupport::TempDir dir;
};

struct PageCase {
    const char* url;
    bool opens;
};

class StoreRatingPages : public StoreRatingTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StoreRatingPages, OnlyHttpsPagesWithoutBlanksReachTheOpener) {
    platform::StoreRating::SetUrlOpener(&FakeOpener);
    const PageCase& page = GetParam();
    EXPECT_EQ(platform::StoreRating::RequestReview(page.url), page.opens);
    // Checks the opener itself, not just the answer: a refused page must give 0 calls, an accepted
    // one exactly 1.
    EXPECT_EQ(g_opened.size(), page.opens ? 1u : 0u);
    // Recorded whatever happened to the page.
    EXPECT_NE(Analytics().find(R"("service":"store","kind":"app","event":"ShowRate")"), std::string::npos);
}

// The refused pages fail in different ways: no text at all, a scheme with nothing behind it,
// another scheme, and a space or a line break inside an otherwise good https address.
INSTANTIATE_TEST_SUITE_P(Pages, StoreRatingPages,
                         ::testing::Values(PageCase{"https://example.org/plateful/rate", true},
                                           PageCase{"", false}, PageCase{"https://", false},
                                           PageCase{"http://example.org/rate", false},
                                           PageCase{"file:///etc/passwd", false},
                                           PageCase{"https://example.org/a b", false},
                                           PageCase{"https://example.org/\n--flag", false},
                                           PageCase{"javascript:alert(1)", false}));

TEST_F(StoreRatingTest, WithoutAnOpenerTheRequestIsOnlyRecorded) {
    EXPECT_FALSE(platform::StoreRating::RequestReview("https://example.org/rate"));
    EXPECT_TRUE(g_opened.empty());
    EXPECT_NE(Analytics().find(R"("service":"store")"), std::string::npos);
}

TEST_F(StoreRatingTest, AnOpenerThatFailsIsReportedAsNotOpened) {
    platform::StoreRating::SetUrlOpener(&FakeOpener);
    g_openerAnswer = false;
    EXPECT_FALSE(platform::StoreRating::RequestReview("https://example.org/rate"));
    // One call together with a false answer tells a failing opener apart from a refused page,
    // which would leave the list empty.
    EXPECT_EQ(g_opened.size(), 1u);
}

}  // namespace
