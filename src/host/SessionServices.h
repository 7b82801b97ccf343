#pragma once
// Brings up the service stand-ins (ads, analytics, social, attribution) for a session, from the
// command line's --ads mode and the data directory's settings. The runtime puts them back to the
// defaults when the session ends.
namespace kg::host {

class GameSession;

void ConfigureServices(GameSession& session);

}  // namespace kg::host
