// The one integer parser of the program: decimal text to a number, as every file and option
// that holds a number writes it.
#ifndef VELARIM_UTIL_NUMERO_H_
#define VELARIM_UTIL_NUMERO_H_

#include <optional>
#include <string_view>

namespace velarim {

// The whole text as a decimal integer: an optional "-" and digits only, nothing else (no
// blanks, no "+"). Nothing for an empty text, any other character, or a value that does not
// fit an int.
std::optional<int> lerInteiro(std::string_view texto);

// As lerInteiro, after removing leading and trailing blanks and control characters (a line
// of a settings file).
std::optional<int> lerInteiroAparado(std::string_view texto);

// As lerInteiro, for values that need 64 bits (file sizes, colour values, times).
std::optional<long long> lerInteiroLongo(std::string_view texto);

}  // namespace velarim

#endif  // VELARIM_UTIL_NUMERO_H_
