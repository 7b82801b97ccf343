/*
 * Appends to `out` chunk by chunk until end of file, an error or the limit.
 */
#include "platform/base/ReadAll.h"

#include <unistd.h>

#include <cerrno>

namespace kg {

int ReadAll(int fd, std::string& out, std::size_t limit, bool& tooLong) {
  tooLong = false;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    out.append(buffer, static_cast<std::size_t>(got));
    // Tested after the append, so the chunk that passes the limit stays in `out`.
    if (out.size() > limit) {
      tooLong = true;
      return 0;
    }
  }
}

}  // namespace kg
