#pragma once
// Animation data: a clip's length, its events and the curves a host poses a character with.
// Clips are shared (an Animator and its copies hold the same const clip).
#include <string>
#include <vector>

namespace kg {

// A moment in a clip that calls an operation of the character's components.
struct AnimationEvent {
  float time = 0;        // seconds into the clip, 0 ... length
  std::string function;  // receiver name, by convention the "Type.operation" it reaches
  int intParameter = 0;  // e.g. the HitInfo of a blow
  std::string stringParameter;
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

// One animated number ("armR.rotation"), linear between keys, held flat before the first key
// and after the last.
struct AnimationCurve {
  std::string property;
  std::vector<Keyframe> keys;  // by increasing time
  float Evaluate(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<AnimationCurve> curves;

  // Throws std::invalid_argument naming the clip and the offending part: a length that is not
  // positive, an event outside 0 ... length or without a function, curve keys out of order.
  void Validate() const;
};

}  // namespace kg
