// The one integer parser of the program: decimal text to a number, as every file and option
// that holds a number writes it.
#ifndef VELARIM_UTIL_INTEGER_H_
#define VELARIM_UTIL_INTEGER_H_

#include <optional>
#include <string_view>

namespace velarim {

// The whole text as a decimal integer: an optional "-" and digits only, nothing else (no
// blanks, no "+"). Nothing for an empty text, any other character, or a value that does not
// fit an int.
std::optional<int> parseInt(std::string_view text);

// As parseInt, after removing leading and trailing blanks and control characters (a line
// of a settings file).
std::optional<int> parseIntTrimmed(std::string_view text);

// As parseInt, for values that need 64 bits (file sizes, colour values, times).
std::optional<long long> parseInt64(std::string_view text);

}  // namespace velarim

#endif  // VELARIM_UTIL_INTEGER_H_
