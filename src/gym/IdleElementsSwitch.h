#pragma once
// The match stage keeps the list of the gym's idle elements that a match hides. The HUD's match
// panel shows and hides them through this, since the fight sits above the gym; registered as its
// Implementation.
class IdleElementsSwitch {
 public:
  virtual void interactIdleElements(bool isShow) = 0;

 protected:
  ~IdleElementsSwitch() = default;
};
