/*
 * Turns waypoints into measured straight pieces and produces the random legs of a shake. A path is
 * sampled once into points and running lengths, and each later lookup bisects those lengths and
 * blends between two neighbouring points. A shake keeps its state between calls: ResetShake must
 * run first, with strength, randomness and fadeOut already set, and ShakeOffset then draws further
 * legs as the share grows.
 */
#include "platform/motion/TweenShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Random.h"

namespace kg {

namespace {

// Each Catmull-Rom segment is measured (and walked) as this many straight pieces.
constexpr int kCurveSamples = 16;

// Gives p1 at u = 0 and p2 at u = 1. The outer points only shape the bend: the slope at p1 is (p2
// - p0) / 2, so neighbouring segments join without a kink.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
          (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
         0.5f;
}

Vector3 RandomDirection() {
  const Vector3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                  Random::Range(-1.0f, 1.0f)};
  // A draw this close to zero has no usable direction, so the x axis stands in.
  return v.Magnitude() > 1e-3f ? v.Normalized() : Vector3{1, 0, 0};
}

// Share of the strength left at the end of leg `leg` (1-based).
float Fade(const ShakeLegs& s, int leg) {
  // With 4 legs the shares are 0.75, 0.5, 0.25 and 0.
  return s.fadeOut ? static_cast<float>(s.count - leg) / static_cast<float>(s.count) : 1.0f;
}

}  // namespace

PathSamples SamplePath(Vector3 start, const std::vector<Vector3>& waypoints, PathType type) {
  std::vector<Vector3> pts;
  pts.reserve(waypoints.size() + 1);
  pts.push_back(start);
  pts.insert(pts.end(), waypoints.begin(), waypoints.end());
  PathSamples path;
  if (type == PathType::Linear) {
    path.points = pts;
  } else {
    // The end points are doubled so the curve starts and stops on them.
    const size_t n = pts.size();
    path.points.push_back(pts[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
      const Vector3 p0 = pts[i == 0 ? 0 : i - 1];
      const Vector3 p3 = pts[i + 2 < n ? i + 2 : n - 1];
      // Starts at 1 because the segment's first point is already in the list. A start and two
      // waypoints give 1 + 2 * 16 = 33 points.
      for (int k = 1; k < kCurveSamples; ++k)
        path.points.push_back(
            CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / kCurveSamples));
      path.points.push_back(pts[i + 1]);  // exact, not the formula's rounding of it
    }
  }
  path.lengths.assign(path.points.size(), 0);
  for (size_t i = 1; i < path.points.size(); ++i)
    path.lengths[i] = path.lengths[i - 1] + (path.points[i] - path.points[i - 1]).Magnitude();
  return path;
}

Vector3 PointAlong(const PathSamples& path, float e) {
  const float total = path.lengths.back();
  if (e >= 1) return path.points.back();
  // The negated test also catches a NaN length; a path whose points all coincide stays at its
  // start.
  if (e <= 0 || !(total > 0)) return path.points.front();
  const float at = e * total;
  // Finds the first point strictly beyond the distance, which steps over zero-length pieces from
  // repeated waypoints. With lengths 0, 3, 7 and e = 0.5, the distance is 3.5, i is 2 and u is 0.5
  // / 4 = 0.125.
  const auto it = std::upper_bound(path.lengths.begin(), path.lengths.end(), at);
  if (it == path.lengths.end()) return path.points.back();
  const auto i = static_cast<size_t>(it - path.lengths.begin());  // >= 1: lengths[0] is 0
  const float span = path.lengths[i] - path.lengths[i - 1];
  const float u = span > 0 ? (at - path.lengths[i - 1]) / span : 1;
  return Vector3::Lerp(path.points[i - 1], path.points[i], u);
}

void ResetShake(ShakeLegs& s, int vibrato, float duration) {
  // 10 a second over 0.5 s gives 5 legs; over 0.1 s it gives 1, raised to 2 so there is one leg
  // out and one back. The count must be set before Fade divides by it.
  s.count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  s.current = 0;
  s.from = {};
  s.direction = RandomDirection();
  s.to = s.direction * (s.strength * Fade(s, 1));
}

Vector3 ShakeOffset(ShakeLegs& s, float e) {
  if (e >= 1) return {};
  const float progress = std::max(0.0f, e) * static_cast<float>(s.count);
  const int leg = std::min(static_cast<int>(progress), s.count - 1);
  // A long frame may pass several legs; each is still drawn in turn, so the random sequence stays
  // the same.
  while (s.current < leg) {
    ++s.current;
    s.from = s.to;
    const int next = s.current + 1;
    // Without fadeOut, this alone brings the last leg back to zero.
    if (next >= s.count) {
      s.to = {};
      continue;
    }
    const float turn = s.randomness;
    const Quaternion q = Quaternion::Euler(
        {Random::Range(-turn, turn), Random::Range(-turn, turn), Random::Range(-turn, turn)});
    s.direction = (q * -s.direction).Normalized();
    s.to = s.direction * (s.strength * Fade(s, next));
  }
  return Vector3::Lerp(s.from, s.to, progress - static_cast<float>(leg));
}

}  // namespace kg
