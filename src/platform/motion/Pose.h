#pragma once
// Keyframed poses: a motion written as a few key poses (joint name -> value) at times, each
// reached from the one before along an easing curve. A joint that a key leaves out is not held
// there: its own keys before and after carry it, so a key may name only what changes.
//
// The animator plays linear curves; Bake turns the eased motion into such curves, sampled
// finely enough that the straight pieces between samples do not show, with every key time on
// a sample so the key poses themselves come out exact.
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/AnimationClip.h"
#include "platform/motion/Ease.h"

namespace kg::motion {

struct JointValue {
  std::string joint;  // a curve name the painter reads, e.g. "armR.rotation"
  float value = 0;
};

struct KeyPose {
  float time = 0;               // seconds into the motion, 0 ... length
  Ease ease = Ease::InOutSine;  // how the motion arrives here from the key before
  std::vector<JointValue> values;
};

class PoseClip {
 public:
  // Throws std::invalid_argument naming the clip: a length that is not positive, keys out of
  // time order or outside 0 ... length.
  PoseClip(std::string name, float length, bool loop, std::vector<KeyPose> keys);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // The joint's value at `time` (clamped to the clip); 0 for a joint no key names.
  float Sample(std::string_view joint, float time) const;
  std::vector<std::string> Joints() const;
  // The motion as an animator clip of linear curves, `perSecond` samples a second (> 0),
  // without events (the caller adds those).
  AnimationClip Bake(float perSecond = 30) const;

 private:
  struct Key {
    float time, value;
    Ease ease;
  };
  struct Track {
    std::string joint;
    std::vector<Key> keys;
  };
  const Track* Find(std::string_view joint) const;
  static float SampleTrack(const Track& t, float time);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
};

}  // namespace kg::motion
