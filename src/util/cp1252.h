// Windows-1252 text: the code page of every file the program reads and writes.
//
// The program keeps text as std::string of Windows-1252 bytes (one byte, one character). These
// functions convert to and from UTF-8 (the file system's names, the terminal) through one
// table. The 32 codes 0x80..0x9F are not Latin-1: 0x80 is the euro sign, 0x93 a left double
// quotation mark, and so on; the five codes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same value, so every byte survives a round trip.
//
// All functions are pure and may be called from any thread.
#ifndef VELARIM_UTIL_CP1252_H_
#define VELARIM_UTIL_CP1252_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace velarim {

// The Unicode code point of a Windows-1252 byte.
char32_t windows1252ToUnicode(unsigned char c);

// The Windows-1252 byte of a code point; -1 when the code page cannot hold it.
int unicodeToWindows1252(char32_t cp);

// Appends the UTF-8 form of one code point.
void appendUtf8(std::string& out, char32_t cp);

// Windows-1252 bytes to UTF-8.
std::string windows1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. A character the code page cannot hold, and every byte of a malformed
// UTF-8 sequence, becomes "?".
std::string utf8ToWindows1252(std::string_view text);

// Decodes UTF-8 into code points; a malformed sequence yields U+FFFD per bad byte.
std::u32string utf8ToCodePoints(std::string_view text);

// A file-system path from a Windows-1252 text (a pointer file's line, a list entry), and back.
std::filesystem::path pathFromWindows1252(std::string_view text);
std::string windows1252FromPath(const std::filesystem::path& path);

}  // namespace velarim

#endif  // VELARIM_UTIL_CP1252_H_
