// The former name of platform/addresses.h, with the former name of openAddress.
#ifndef VELARIM_PLATFORM_ENDERECOS_H_
#define VELARIM_PLATFORM_ENDERECOS_H_

#include "platform/addresses.h"

namespace velarim {

inline bool abrirEndereco(const QString& endereco) { return openAddress(endereco); }

}  // namespace velarim

#endif  // VELARIM_PLATFORM_ENDERECOS_H_
