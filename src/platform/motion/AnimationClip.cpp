/*
 * Interpolates curves by a linear search for the surrounding keys, which relies on the key order
 * that Validate checks; Evaluate itself does not check it.
 */
#include "platform/motion/AnimationClip.h"

#include <cmath>
#include <stdexcept>

namespace kg {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The negated test also sends a NaN time to the first key's value.
  if (!(time > keys.front().time)) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key is later than `time` here, so the search ends without a bounds check.
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  const float span = b.time - a.time;
  // With value 2 at 1 s and 6 at 3 s, time 1.5 is a quarter of the span and gives 3.
  return span > 0 ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

void AnimationClip::Validate() const {
  const std::string where = "animation clip '" + name + "': ";
  if (!(length > 0) || !std::isfinite(length))
    throw std::invalid_argument(where + "length must be a positive number of seconds, not " +
                                std::to_string(length));
  for (const AnimationEvent& e : events) {
    if (e.function.empty())
      throw std::invalid_argument(where + "an event at " + std::to_string(e.time) +
                                  " s names no function");
    // Written so that a NaN time fails too.
    if (!(e.time >= 0 && e.time <= length))
      throw std::invalid_argument(where + "event '" + e.function + "' at " +
                                  std::to_string(e.time) + " s lies outside the clip (0 to " +
                                  std::to_string(length) + " s)");
  }
  // Equal key times pass and let a curve jump.
  for (const AnimationCurve& c : curves)
    for (size_t i = 1; i < c.keys.size(); ++i)
      if (!(c.keys[i].time >= c.keys[i - 1].time))
        throw std::invalid_argument(where + "curve '" + c.property + "' has key " +
                                    std::to_string(i) + " before the key ahead of it");
}

}  // namespace kg
