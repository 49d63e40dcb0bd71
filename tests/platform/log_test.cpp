/*
 * Checks that a LogCapture gathers the messages logged while it is in place, and that a nested one
 * takes them from the outer until its scope ends.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace Platform {

TEST(Log, CaptureSeesLinesAtTheirLevelAndNestedCaptureWins) {
  LogCapture outer;
  Log::Info("first");
  {
    LogCapture inner;
    Log::Warning("inner only");
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "inner"));
  }
  Log::Error("last");
  EXPECT_EQ(outer.Messages(LogLevel::Info), std::vector<std::string>{"first"});
  EXPECT_EQ(outer.Count(LogLevel::Warning), 0);
  EXPECT_EQ(outer.Count(LogLevel::Error), 1);
}

}  // namespace Platform
