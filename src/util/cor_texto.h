// The former name of util/color_text.h.
#ifndef VELARIM_UTIL_COR_TEXTO_H_
#define VELARIM_UTIL_COR_TEXTO_H_
#include "util/color_text.h"
#endif  // VELARIM_UTIL_COR_TEXTO_H_
