// Byte-limited text members (the agent's and the device's 127-byte fields): a text
// that does not fit is cut at the last whole UTF-8 character that does, so that a
// Chinese name never ends in half a character.
#pragma once

#include <cstddef>
#include <string>

namespace gameengine {

// The byte limit of the agent's user name, serial and head and of the device id.
constexpr size_t kTextFieldBytes = 127;

// The longest prefix of text of at most maxBytes bytes that ends on a character
// boundary. Bytes that are not valid UTF-8 leaders count as one-byte characters.
std::string CutUtf8(const std::string& text, size_t maxBytes = kTextFieldBytes);

// A short, stable fingerprint of a secret for the log ("#" and 8 hex digits, or
// "(empty)"): enough to tell two credentials apart, useless to sign in with.
std::string Fingerprint(const std::string& secret);

}  // namespace gameengine
