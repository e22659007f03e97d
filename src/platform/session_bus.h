// The desktop session's message bus (D-Bus), as the toolkit finds it.
//
// The toolkit connects to the session bus the first time something asks for it: the
// accessibility bridge does so when the first window text is set, the tray icon and the file
// dialogs later. That connection waits for the bus without a limit: a bus that accepts and
// does not answer (a stopped or overloaded daemon) or the start of a new one (autolaunch, when
// no bus address is set) holds the program before its desktop appears. prepareSessionBus, run
// before the application object exists, checks the bus with a time limit and leaves the
// toolkit either an address that answered or one that fails at once.
//
// Main thread only, before any other thread starts (it changes the environment).
#ifndef VELARIM_PLATFORM_SESSION_BUS_H_
#define VELARIM_PLATFORM_SESSION_BUS_H_

#include <chrono>
#include <string>

namespace velarim {

// The address that makes every connection to the session bus fail at once.
inline constexpr char kNoSessionBus[] = "disabled:";

// The first entry of `addresses` (a D-Bus address list: entries "method:key=value,..."
// separated by ";", values %-escaped) whose bus answers the opening of a connection, as written
// in the list; empty when none does. Takes at most `timeout`, shared among the entries. Only
// "unix:" entries (path= or abstract=) and "tcp:" entries with a numeric host or localhost are
// tried: others (such as "autolaunch:", which starts a bus) are passed over.
std::string answeringBusAddress(const std::string& addresses, std::chrono::milliseconds timeout);

// Sets DBUS_SESSION_BUS_ADDRESS to the entry that answeringBusAddress finds in it or, when it is
// unset or empty, in "unix:path=$XDG_RUNTIME_DIR/bus" (the user's bus); to kNoSessionBus when
// none answers. Takes at most `timeout`.
void prepareSessionBus(std::chrono::milliseconds timeout);

}  // namespace velarim

#endif  // VELARIM_PLATFORM_SESSION_BUS_H_
