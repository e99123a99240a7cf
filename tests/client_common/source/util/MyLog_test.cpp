/*
 * Checks that one MyLog call gives exactly one captured Android log line, with debug priority, the
 * given tag and the printf-style text.
 */
#include "util/MyLog.h"

#include <gtest/gtest.h>

#include "android/log.h"
#include "android/log_capture.h"

namespace {

TEST(MyLog, WritesDebugLinesUnderTheTag) {
  android_log::LogCapture capture;
  MyLog("NET", "connected to %s", "127.0.0.1:9000");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG);
  EXPECT_EQ(lines[0].tag, "NET");
  EXPECT_EQ(lines[0].text, "connected to 127.0.0.1:9000");
}

}  // namespace
