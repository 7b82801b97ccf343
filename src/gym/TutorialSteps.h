#pragma once
// The tutorial as the gym sees it. The tutorial sits above the gym (it points at the gym's
// controls and pays through the HUD), so the gym's controls and its save reach it through this,
// registered as its Implementation; a scene without a tutorial finds none and nothing happens.
class TutorialSteps {
 public:
  // Called by the control of tutorial step `step` after its own action.
  virtual void OnStepControlUsed(int step) = 0;
  // The step to save: the tutorial's own once it has loaded it, else `loadedStep` unchanged.
  virtual int StepToSave(int loadedStep) const = 0;

 protected:
  ~TutorialSteps() = default;
};
