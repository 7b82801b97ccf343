#include "host/SessionServices.h"

#include "host/GameSession.h"

namespace kg::host {

void ConfigureServices(GameSession&) {}
void ShutdownServices() {}

}  // namespace kg::host
