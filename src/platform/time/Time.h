#pragma once
// Frame time of the running engine. Scaled values follow `timeScale`; unscaled ones do not.
#include <cstdint>

namespace kg {

struct TimeState {
  double time = 0;              // scaled seconds since the engine started
  double unscaledTime = 0;      // real (or simulated real) seconds since the engine started
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;          // 0 stops scaled time; the game uses 0.1 for slow motion
  int64_t frameCount = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  // Negative scales are refused (clamped to 0): time never runs backwards.
  static void SetTimeScale(float scale);
  static int64_t frameCount();

  // The running engine's frame time. The engine binds its own state while it exists, so the
  // routines and tweens read time without reaching up to the engine; throws when none exists.
  static TimeState& State();
  static void Bind(TimeState* state);
};

}  // namespace kg
