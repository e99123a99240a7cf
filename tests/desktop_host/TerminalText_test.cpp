#include "TerminalText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* in;
  const char* out;
};

TEST(TerminalText, ControlsAndBrokenUtf8AreReplacedTheRestStays) {
  const Case cases[] = {
      {"玩家甲 3000", "玩家甲 3000"},
      {"\x1b[2Jgone", "?[2Jgone"},  // an escape sequence loses its ESC
      {"a\rb\nc\x7f", "a?b?c?"},    // C0 and DEL
      {"\xc2\x9b"
       "31m",
       "?31m"},  // C1 CSI, written as UTF-8
      {"\x9b"
       "31m",
       "\xEF\xBF\xBD"
       "31m"},                                                   // a lone continuation byte
      {"\xe4\xb8", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a truncated 3-byte sequence
      {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong "/"
      {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xf4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.in), c.out) << c.in;
}

}  // namespace
