// Window-manager calls the windows need: minimising the whole application.
//
// User-interface thread only; needs a running QApplication.
#ifndef VELARIM_PLATFORM_WINDOW_MANAGER_H_
#define VELARIM_PLATFORM_WINDOW_MANAGER_H_

namespace velarim {

// Minimises every visible top-level window of the program (the application as a whole, not
// only the window that asks). Restoring is the window system's business.
void minimizeApplication();

}  // namespace velarim

#endif  // VELARIM_PLATFORM_WINDOW_MANAGER_H_
