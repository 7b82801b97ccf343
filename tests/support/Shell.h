#pragma once
// A shell command run to its end, for tests of what a person types (an install, a README line):
// its exit status and everything it printed, standard error included.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kg::test {

struct ShellResult {
  int status = -1;     // the exit status; -1 when it could not start or was killed
  std::string output;  // standard output and standard error together
};

inline ShellResult RunShell(const std::string& command) {
  ShellResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace kg::test
