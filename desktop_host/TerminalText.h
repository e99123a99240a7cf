// Text from the server made safe for a terminal: the desktop host prints names,
// dialog texts and notices that a hostile server chose, and an escape sequence in
// them would drive the terminal. Well-formed UTF-8 stays as it is; control
// characters (C0, DEL and C1) become '?', and every byte that is not part of a
// well-formed UTF-8 sequence (a stray continuation, a truncated or overlong
// sequence, a surrogate, a code point above U+10FFFF) becomes U+FFFD.
#pragma once

#include <string>

std::string TerminalSafe(const std::string& text);
