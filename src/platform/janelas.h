// The former name of platform/window_manager.h, with the former name of minimizeApplication.
#ifndef VELARIM_PLATFORM_JANELAS_H_
#define VELARIM_PLATFORM_JANELAS_H_

#include "platform/window_manager.h"

namespace velarim {

inline void minimizarAplicacao() { minimizeApplication(); }

}  // namespace velarim

#endif  // VELARIM_PLATFORM_JANELAS_H_
