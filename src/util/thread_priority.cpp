#include "util/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velarim {

void lowerThreadPriority() {
  // On Linux a nice value belongs to a thread: PRIO_PROCESS with a thread's id sets only its.
  const auto eu = static_cast<id_t>(::gettid());
  errno = 0;
  const int atual = ::getpriority(PRIO_PROCESS, eu);
  if (errno != 0) return;
  (void)::setpriority(PRIO_PROCESS, eu, std::min(atual + 10, 19));
}

}  // namespace velarim
