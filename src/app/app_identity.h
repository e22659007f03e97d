// The program's identity towards the desktop: its name, the launcher entry its windows belong
// to and the icon they show. The icon is drawn once (org.velarim.Velarim.svg) and rendered at
// build time into PNGs of every size the desktop asks for; the program carries those PNGs as
// resources, so that its windows have their icon in a build tree as in an installed copy.
#ifndef VELARIM_APP_APP_IDENTITY_H_
#define VELARIM_APP_APP_IDENTITY_H_

#include <QIcon>

namespace velarim {

// The application id: the name of the launcher entry (org.velarim.Velarim.desktop), of the
// icon and of the software-centre metadata.
inline constexpr char kApplicationId[] = "org.velarim.Velarim";

// The program's icon in every size rendered for it (16 to 512 pixels). Each size is read from
// the resources when it is first painted, so making the icon costs the start-up nothing; a
// null icon when the program carries none of them.
QIcon applicationIcon();

// Names the application "Velarim", ties its windows to the launcher entry (the desktop file
// name, which is also the Wayland application id) and gives every window the program's icon.
// Call once, right after the application object is made and before any window is created.
void identifyApplication();

}  // namespace velarim

#endif  // VELARIM_APP_APP_IDENTITY_H_
