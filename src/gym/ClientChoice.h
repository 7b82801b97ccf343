#pragma once
// The roster as the gym's save sees it: changing the client saves, sets the roster's current
// client and reloads the scene. The roster sits above the gym, so the save reaches it through
// this, registered as its Implementation.
class ClientChoice {
 public:
  virtual void SetCurrentClient(int clientID) = 0;

 protected:
  ~ClientChoice() = default;
};
