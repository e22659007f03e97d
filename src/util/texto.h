// The former name of util/text.h, with the former names of its case and trimming functions.
#ifndef VELARIM_UTIL_TEXTO_H_
#define VELARIM_UTIL_TEXTO_H_

#include "util/text.h"

namespace velarim {

inline char maiuscula(char c) { return toUpper(c); }
inline char minuscula(char c) { return toLower(c); }
inline std::string paraMaiusculas(std::string_view texto) { return toUpper(texto); }
inline std::string paraMinusculas(std::string_view texto) { return toLower(texto); }
inline std::string aparar(std::string_view texto) { return trimmed(texto); }

}  // namespace velarim

#endif  // VELARIM_UTIL_TEXTO_H_
