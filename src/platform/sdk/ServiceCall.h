#pragma once
// One line of a service stand-in's record: a call the game made, or an event it was sent.
// `detail` never holds a key or other secret: those appear as "key set" / "key empty".
#include <string>

namespace kg {

struct ServiceCall {
  double t;            // unscaled seconds
  std::string call;    // "init", "activateApp", "connect", ...
  std::string detail;  // the event name, the listener's object name, ...; may be empty
};

}  // namespace kg
