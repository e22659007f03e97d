// The former name of platform/programs.h, with the former names of its functions.
#ifndef VELARIM_PLATFORM_PROGRAMAS_H_
#define VELARIM_PLATFORM_PROGRAMAS_H_

#include "platform/programs.h"

namespace velarim {

inline bool abrirDocumento(const std::filesystem::path& documento) {
  return openDocument(documento);
}
inline QString tecladoVirtual() { return onScreenKeyboard(); }

}  // namespace velarim

#endif  // VELARIM_PLATFORM_PROGRAMAS_H_
