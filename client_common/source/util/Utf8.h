// UTF-8 helpers. 8-bit strings hold UTF-8 in the 1- to 6-byte forms of the
// original definition; wide strings hold 32-bit code points.
// Display width: a single-byte character (and a stray continuation byte) is 1
// column wide, any multi-byte character 2 columns, as CJK glyphs are.
#pragma once

#include <string>

static_assert(sizeof(wchar_t) == 4, "wide strings hold 32-bit code points");

namespace Kestov {

// Bytes of the sequence started by this byte: 1 below 0x80, 2 for 110xxxxx,
// 3 for 1110xxxx, 4 for 11110xxx, 5 for 0xF8-0xFB, 6 for 0xFC-0xFF, 0 for a
// continuation byte.
int utf8_bytes_from_leader(unsigned char leader);

// Byte length of the longest leading part of `text` whose display width is at
// most n; a character that would exceed n, or a sequence cut short by the end
// of the text, ends the part. -1 when text is null.
int utf8_compute_limited_printable_chars(const char* text, int n);
std::string utf8_to_limited_printable_chars(const char* text, int n);
std::string utf8_to_limited_printable_chars(const std::string& text, int n);

// Characters in text (continuation bytes not counted); 0 for null.
int utf8_compute_chars(const char* text);

// UTF-8 length of a wide text; 0 for null.
int utf8_compute_bytes(const wchar_t* wide);

// Encodes wide into dst, writing at most dst_size - 1 bytes and a terminator;
// a character that does not fit whole is not written. Returns the bytes
// written (terminator excluded), 0 when dst_size <= 0.
int utf8_from_unicode(const wchar_t* wide, char* dst, int dst_size);
std::string utf8_from_unicode(const wchar_t* wide);
std::string utf8_from_unicode(const std::wstring& wide);

// Decodes text into dst, at most dst_count - 1 code points and a terminator.
// Stray continuation bytes are skipped; a sequence cut short keeps the bits
// read so far. Returns the code points written, 0 when dst_count <= 0.
int utf8_to_unicode(const char* text, wchar_t* dst, int dst_count);
std::wstring utf8_to_unicode(const char* text);
std::wstring utf8_to_unicode(const std::string& text);

// Display form of a nickname: the name when it fits width 10, else its first
// width-8 part followed by "..".
std::string NameToShortName(const char* name);
std::string NameToShortName(const std::string& name);

}  // namespace Kestov

using Kestov::NameToShortName;
using Kestov::utf8_bytes_from_leader;
using Kestov::utf8_compute_bytes;
using Kestov::utf8_compute_chars;
using Kestov::utf8_compute_limited_printable_chars;
using Kestov::utf8_from_unicode;
using Kestov::utf8_to_limited_printable_chars;
using Kestov::utf8_to_unicode;
