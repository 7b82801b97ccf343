#pragma once
// Brings up and tears down the service stand-ins (ads, analytics, social, attribution) for a
// session, from the command line's --ads mode and the data directory's settings.
namespace kg::host {

class GameSession;

void ConfigureServices(GameSession& session);
void ShutdownServices();

}  // namespace kg::host
