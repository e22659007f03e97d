// Handing documents to the system and starting the on-screen keyboard.
//
// User-interface thread only; needs a running QGuiApplication.
#ifndef VELARIM_PLATFORM_PROGRAMS_H_
#define VELARIM_PLATFORM_PROGRAMS_H_

#include <QString>
#include <filesystem>

namespace velarim {

// Opens a local document (never a program: the file is handed to the system's default
// application for its type) and returns whether the system took it. False for a missing file.
bool openDocument(const std::filesystem::path& document);

// The on-screen keyboard program found on this system (the first of the usual ones that is on
// the PATH); empty when there is none.
QString onScreenKeyboard();

// Starts the on-screen keyboard without waiting for it; false when there is none or it could
// not be started.
bool abrirTecladoVirtual();

}  // namespace velarim

#endif  // VELARIM_PLATFORM_PROGRAMS_H_
