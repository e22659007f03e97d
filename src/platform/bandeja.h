// The former name of platform/tray_icon.h, with the former name of TrayIcon.
#ifndef VELARIM_PLATFORM_BANDEJA_H_
#define VELARIM_PLATFORM_BANDEJA_H_

#include "platform/tray_icon.h"

namespace velarim {

class IconeDaBandeja : public TrayIcon {
 public:
  using TrayIcon::TrayIcon;
  static bool disponivel() { return available(); }
  void mostrar() { show(); }
};

}  // namespace velarim

#endif  // VELARIM_PLATFORM_BANDEJA_H_
