// Text from a SWORD module (UTF-8) turned into the Windows-1252 bytes of a translation file.
//
// A character Windows-1252 holds is kept (curly quotes, dashes, accented Latin letters). A
// letter followed by a combining accent is composed first ("e" + U+0301 gives "é"); accents
// that do not compose into a Windows-1252 letter are dropped. Characters without a
// Windows-1252 form are transliterated where an obvious one exists (U+2011 "‑" gives "-",
// "ſ" gives "s", "ā" gives "a", "ﬁ" gives "fi"); every other character becomes "?" in text and
// is dropped from headings (the Hebrew letter before "BETH." in a psalm's section heading).
//
// Pure functions; any thread.
#ifndef VELARIM_IMPORTER_TRANSLITERATION_H_
#define VELARIM_IMPORTER_TRANSLITERATION_H_

#include <string>
#include <string_view>

namespace velarim {

// UTF-8 to Windows-1252 by the rules above. Invisible format characters (soft hyphens,
// zero-width spaces, direction marks, byte-order marks) are dropped; other blanks and control
// characters become a space (code 32). Malformed UTF-8 gives "?" per bad byte.
std::string transliterateToWindows1252(std::string_view utf8);

// One line of plain text: transliterateToWindows1252, then every run of blanks and control
// characters (codes 0..32) becomes one space, and the result is trimmed.
std::string toWindows1252Line(std::string_view utf8);

// toWindows1252Line for a heading: characters without a Windows-1252 form are dropped instead
// of becoming "?" (malformed UTF-8 is dropped too).
std::string toWindows1252HeadingLine(std::string_view utf8);

}  // namespace velarim

#endif  // VELARIM_IMPORTER_TRANSLITERATION_H_
