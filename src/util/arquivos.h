// The former name of util/files.h.
#ifndef VELARIM_UTIL_ARQUIVOS_H_
#define VELARIM_UTIL_ARQUIVOS_H_
#include "util/files.h"
#endif  // VELARIM_UTIL_ARQUIVOS_H_
