/*
 * Forwards each static accessor to the single TimeState last given to Bind, which must come first.
 */
#include "platform/time/Time.h"

#include <stdexcept>

namespace kg {

namespace {
TimeState* gState = nullptr;
}  // namespace

TimeState& Time::State() {
  if (!gState) throw std::logic_error("no Engine exists (create a kg::Engine first)");
  return *gState;
}
// Keeps only the pointer, so the state must outlive its binding; binding null makes State() throw
// again.
void Time::Bind(TimeState* state) {
  gState = state;
}

float Time::deltaTime() {
  return State().deltaTime;
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
double Time::time() {
  return State().time;
}
double Time::unscaledTime() {
  return State().unscaledTime;
}
float Time::timeScale() {
  return State().timeScale;
}
// Stores the scale alone: the time and deltaTime already held for this frame stay unchanged.
void Time::SetTimeScale(float scale) {
  State().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
  return State().frameCount;
}

}  // namespace kg
