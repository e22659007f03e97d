// Running a built program as a child process, the way a user or a script does, and collecting
// what it writes and how it ends.
#ifndef VELARIM_TESTS_SUPPORT_CHILD_PROCESS_H_
#define VELARIM_TESTS_SUPPORT_CHILD_PROCESS_H_

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velarim::test {

struct ProcessResult {
  int exitStatus = -1;  // -1 when it did not exit by itself (a signal, the timeout, no start)
  bool started = false;
  bool timedOut = false;  // killed when the timeout passed
  std::string out;        // everything written to stdout
  std::string err;        // everything written to stderr
};

// Starts `program` with the arguments (stdin from /dev/null), waits for it and returns its
// exit status and both output streams, read as they come so that neither can block the child.
// `environment` changes this process's environment for the child: "NAME=value" sets NAME, a
// bare "NAME" removes it. The child is killed when it has not ended within `timeout`.
ProcessResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {},
                         std::chrono::milliseconds timeout = std::chrono::minutes(2));

}  // namespace velarim::test

#endif  // VELARIM_TESTS_SUPPORT_CHILD_PROCESS_H_
