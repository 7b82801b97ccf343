#pragma once
// The geometry of the two tween kinds that are more than a straight blend of two values: a
// path through waypoints and a position shake.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"

namespace kg {

enum class PathType : uint8_t { Linear, CatmullRom };

// A path as straight pieces with the arc length up to each point, so it is walked at an even
// speed whatever the spacing of its waypoints.
struct PathSamples {
  std::vector<Vector3> points;
  std::vector<float> lengths;  // lengths[0] is 0
};

// From `start` through every waypoint; a Catmull-Rom path passes through each of them.
PathSamples SamplePath(Vector3 start, const std::vector<Vector3>& waypoints, PathType type);
// The point at share `e` of the length: the start at 0, exactly the last waypoint at 1.
Vector3 PointAlong(const PathSamples& path, float e);

// A shake: straight legs between offsets from the start, each leg's direction roughly reversing
// the last one's, turned by up to `randomness` degrees about each axis; the last leg returns
// to 0. With fadeOut the offsets shrink evenly towards the end.
struct ShakeLegs {
  float strength = 0;
  float randomness = 0;
  bool fadeOut = true;
  int count = 0;    // legs in the whole shake, >= 2
  int current = 0;  // the leg under way
  Vector3 from{};
  Vector3 to{};
  Vector3 direction{};
};

// Starts over with `vibrato` legs a second (at least 2 in all). Draws from kg::Random.
void ResetShake(ShakeLegs& s, int vibrato, float duration);
// The offset at share `e` of the time, exactly 0 at the end. Legs are drawn in order as `e`
// reaches them, so a shake depends on the random seed, not on the frame rate.
Vector3 ShakeOffset(ShakeLegs& s, float e);

}  // namespace kg
