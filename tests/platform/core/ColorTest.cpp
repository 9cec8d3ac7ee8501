/*
 * Runs platform::ParseHtmlColor over a table of texts, where each row holds either the colour
 * expected or nullopt for a text that must be refused.
 */
#include "platform/core/Color.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ColorCase {
    const char* text;
    std::optional<glm::vec4> expected;
};

// Brings a hex byte into 0..1: 0x80 is 128/255, about 0.502. A short form doubles its digit, so
// the 8 in #F80 becomes 0x88.
constexpr float k = 1.0f / 255.0f;

const ColorCase kCases[] = {
    {"#A84A50", glm::vec4(0xA8 * k, 0x4A * k, 0x50 * k, 1.0f)},
    {"#a84a5080", glm::vec4(0xA8 * k, 0x4A * k, 0x50 * k, 0x80 * k)},
    {"#F80", glm::vec4(1.0f, 0x88 * k, 0.0f, 1.0f)},
    {"#F808", glm::vec4(1.0f, 0x88 * k, 0.0f, 0x88 * k)},
    {"A84A50", std::nullopt},
    {"#A84A5", std::nullopt},
    {"#GG0000", std::nullopt},
    {"#", std::nullopt},
    {"", std::nullopt},
    {"#A84A50FF00", std::nullopt},
};

}  // namespace

TEST(ParseHtmlColor, AcceptsTheFourHexFormsOnly) {
    for (const ColorCase& c : kCases) {
        SCOPED_TRACE(c.text);
        std::optional<glm::vec4> parsed = platform::ParseHtmlColor(c.text);
        // Must be fatal: the loop below dereferences c.expected whenever parsed holds a value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR((*parsed)[i], (*c.expected)[i], 1e-6f);
            }
        }
    }
}
