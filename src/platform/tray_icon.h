// The program's icon in the notification area (the system tray) and the program's entry in
// the taskbar.
//
// TrayIcon wraps the system's tray icon: it exists only while the program sits in the
// notification area, shows a menu that its owner gives (and keeps owning) and reports a double
// click. Where the desktop has no notification area, available() is false and the owner
// should just minimise. User-interface thread only.
#ifndef VELARIM_PLATFORM_TRAY_ICON_H_
#define VELARIM_PLATFORM_TRAY_ICON_H_

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace velarim {

class TrayIcon : public QObject {
 public:
  // An icon with that picture, hint and menu (not owned; may be null), not yet shown.
  // `onDoubleClick` runs when the user double-clicks the icon.
  TrayIcon(const QIcon& icon, const QString& hint, QMenu* menu, std::function<void()> onDoubleClick,
           QObject* parent = nullptr);
  ~TrayIcon() override;

  // True when the desktop session offers a notification area.
  static bool available();

  // Shows the icon.
  void show();

 private:
  QSystemTrayIcon* icon_;
};

// Hides the window's entry in the taskbar (the window leaves the screen with it) / shows it
// again.
void ocultarBotaoDaTarefa(QWidget* janela);
void mostrarBotaoDaTarefa(QWidget* janela);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_TRAY_ICON_H_
