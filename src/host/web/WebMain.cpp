// The browser's program: the page calls main with the shared command line's arguments (for
// example --data-dir /kg --platform android) once it has mounted the save folder.
#include <string>
#include <vector>

#include "host/web/WebHost.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kg::host::StartWebGame(args);
}
