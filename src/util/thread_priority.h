// The scheduling priority of work done beside the user-interface thread.
#ifndef VELARIM_UTIL_THREAD_PRIORITY_H_
#define VELARIM_UTIL_THREAD_PRIORITY_H_

namespace velarim {

// Gives the calling thread a lower priority (nice 10) than the rest of the process, so that
// a worker preparing something ahead of time (a translation, pictures) runs on a free core and
// never takes the processor from the user-interface thread. A no-op where the system refuses.
void lowerThreadPriority();

}  // namespace velarim

#endif  // VELARIM_UTIL_THREAD_PRIORITY_H_
