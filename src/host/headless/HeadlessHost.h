#pragma once
// The headless host: a simulated clock advancing a fixed step as fast as the CPU allows, the
// script runner, and the final dump. No window, no sound.
#include "host/CommandLine.h"

namespace kg::host {

// Returns the process exit status: 0, 1 for a failed start (bad data directory, bad tables),
// 2 for bad input (script or command line).
int RunHeadless(const Options& options);

}  // namespace kg::host
