/*
 * Checks that nested captures each record what is logged during their lifetime, and that a level
 * name is accepted only if known.
 */
#include "platform/core/Log.hpp"

#include <gtest/gtest.h>

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

TEST(Log, CaptureSeesEveryLevelAndNests) {
    LogCapture outer;
    Log::Info("first {0}", 1);
    {
        LogCapture inner;
        Log::Warning("second");
        EXPECT_EQ(inner.Entries().size(), 1u);
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "second"));
    }
    Log::Error("third");
    // The outer capture also holds "second", logged while the inner one was alive.
    ASSERT_EQ(outer.Entries().size(), 3u);
    EXPECT_EQ(outer.Entries()[0].text, "first 1");
    EXPECT_TRUE(outer.Contains(LogLevel::Error, "third"));
    EXPECT_FALSE(outer.Contains(LogLevel::Info, "third"));
}

TEST(Log, UnknownLevelNameIsRefused) {
    EXPECT_FALSE(Log::SetLevel("loud"));
    EXPECT_TRUE(Log::SetLevel("info"));
}
