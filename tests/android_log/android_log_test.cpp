/*
 * Checks that lines written through the Android log functions can be read back from a LogCapture
 * object. A capture collects from its construction to its end; a nested one takes the lines over
 * and hands them back to the outer one when it is destroyed. The tests also cover null arguments,
 * overlong text and two writing threads.
 */
#include "android/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "android/log_capture.h"

namespace {

TEST(AndroidLog, CaptureKeepsPriorityTagAndText) {
  android_log::LogCapture capture;
  __android_log_print(ANDROID_LOG_DEBUG, "NET", "connect to %s...", "127.0.0.1:80");
  __android_log_write(ANDROID_LOG_ERROR, "UI", "boom");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].priority, ANDROID_LOG_DEBUG);
  EXPECT_EQ(lines[0].tag, "NET");
  EXPECT_EQ(lines[0].text, "connect to 127.0.0.1:80...");
  EXPECT_EQ(lines[1].priority, ANDROID_LOG_ERROR);
  EXPECT_TRUE(capture.Contains("UI", "boo"));
  // Tag and text must match within one line: "boom" was logged, but under UI. The text matches as
  // a part, as "boo" shows.
  EXPECT_FALSE(capture.Contains("NET", "boom"));
}

TEST(AndroidLog, NestedCapturesRestoreTheOuterOne) {
  android_log::LogCapture outer;
  {
    android_log::LogCapture inner;
    __android_log_write(ANDROID_LOG_INFO, "T", "inner");
    EXPECT_EQ(inner.Count("T", "inner"), 1u);
  }
  __android_log_write(ANDROID_LOG_INFO, "T", "outer");
  // An empty text matches every line of the tag, so a count of 1 proves that the inner line did
  // not reach the outer capture.
  EXPECT_EQ(outer.Count("T", ""), 1u);
  EXPECT_TRUE(outer.Contains("T", "outer"));
}

TEST(AndroidLog, NullTagAndTextAreSafe) {
  android_log::LogCapture capture;
  __android_log_write(ANDROID_LOG_WARN, nullptr, nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].tag, "");
}

TEST(AndroidLog, LongLinesAreCutNotOverrun) {
  android_log::LogCapture capture;
  std::string big(10000, 'x');
  __android_log_print(ANDROID_LOG_DEBUG, "T", "%s", big.c_str());
  ASSERT_EQ(capture.Lines().size(), 1u);
  // The 10000 characters come out as the first 4095, still as one line.
  EXPECT_EQ(capture.Lines()[0].text.size(), 4095u);
}

TEST(AndroidLog, LinesFromOtherThreadsAreCaptured) {
  android_log::LogCapture capture;
  std::thread a([] {
    for (int i = 0; i < 100; ++i) __android_log_print(ANDROID_LOG_DEBUG, "A", "%d", i);
  });
  std::thread b([] {
    for (int i = 0; i < 100; ++i) __android_log_print(ANDROID_LOG_DEBUG, "B", "%d", i);
  });
  // Both threads are joined before counting, so their 200 calls are finished and none can log
  // after the capture ends.
  a.join();
  b.join();
  EXPECT_EQ(capture.Count("A", ""), 100u);
  EXPECT_EQ(capture.Count("B", ""), 100u);
}

}  // namespace
