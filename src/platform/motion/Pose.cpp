/*
 * Regroups a motion written as whole poses into one track of keys per joint, then samples the
 * tracks or bakes them into animation curves. The constructor checks the times while it splits the
 * poses, and it makes a track only when it has a key to put in, so no track is empty. Sample and
 * Bake both read through SampleTrack, so a baked key holds the value Sample gives at that time.
 */
#include "platform/motion/Pose.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kg::motion {

PoseClip::PoseClip(std::string name, float length, bool loop, std::vector<KeyPose> keys)
    : name_(std::move(name)), length_(length), loop_(loop) {
  if (!(length_ > 0))
    throw std::invalid_argument("pose clip \"" + name_ + "\": length " + std::to_string(length_) +
                                " is not positive");
  // Starting at 0 makes the order test refuse a negative first key as well; equal times pass.
  float last = 0;
  for (const KeyPose& k : keys) {
    if (k.time < last || k.time > length_)
      throw std::invalid_argument("pose clip \"" + name_ + "\": key at " + std::to_string(k.time) +
                                  " s is out of order or outside 0 ... " + std::to_string(length_) +
                                  " s; list keys by time");
    last = k.time;
    for (const JointValue& v : k.values) {
      auto it = std::find_if(tracks_.begin(), tracks_.end(),
                             [&](const Track& t) { return t.joint == v.joint; });
      if (it == tracks_.end()) {
        tracks_.push_back({v.joint, {}});
        // The push may have moved the tracks, so the iterator is taken anew.
        it = tracks_.end() - 1;
      }
      // The ease shapes the way to this key from the joint's previous one, so that of a joint's
      // first key has no effect.
      it->keys.push_back({k.time, v.value, k.ease});
    }
  }
}

const PoseClip::Track* PoseClip::Find(std::string_view joint) const {
  for (const Track& t : tracks_)
    if (t.joint == joint) return &t;
  return nullptr;
}

float PoseClip::SampleTrack(const Track& t, float time) {
  const std::vector<Key>& k = t.keys;
  if (time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  // The two returns above leave a time strictly between the first and last key, so this search
  // stops inside the list.
  size_t i = 1;
  while (k[i].time < time) ++i;
  const Key& a = k[i - 1];
  const Key& b = k[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // From 0 at 1 s to 10 at 3 s with OutQuad, time 2 is half the span, eased to 0.75, which gives
  // 7.5.
  const float share = Evaluate(b.ease, (time - a.time) / span);
  return a.value + (b.value - a.value) * share;
}

float PoseClip::Sample(std::string_view joint, float time) const {
  const Track* t = Find(joint);
  return t ? SampleTrack(*t, std::clamp(time, 0.0f, length_)) : 0.0f;
}

std::vector<std::string> PoseClip::Joints() const {
  std::vector<std::string> out;
  for (const Track& t : tracks_) out.push_back(t.joint);
  return out;
}

AnimationClip PoseClip::Bake(float perSecond) const {
  if (!(perSecond > 0))
    throw std::invalid_argument("pose clip \"" + name_ + "\": bake rate must be positive");
  AnimationClip clip;
  clip.name = name_;
  clip.length = length_;
  clip.loop = loop_;
  const float step = 1.0f / perSecond;
  for (const Track& t : tracks_) {
    AnimationCurve c;
    c.property = t.joint;
    auto put = [&](float time) {
      if (!c.keys.empty() && time - c.keys.back().time < 1e-4f) return;
      c.keys.push_back({time, SampleTrack(t, time)});
    };
    put(t.keys.front().time);
    for (size_t i = 1; i < t.keys.size(); ++i) {
      const float from = t.keys[i - 1].time, to = t.keys[i].time;
      // A linear piece needs no samples between its ends.
      if (t.keys[i].ease != Ease::Linear) {
        // Rounded up, so samples lie no further apart than the step: 0.25 s at 30 per second is
        // 7.5, hence 8 pieces and 7 samples between the ends.
        const int n = static_cast<int>(std::ceil((to - from) / step));
        for (int j = 1; j < n; ++j)
          put(from + (to - from) * static_cast<float>(j) / static_cast<float>(n));
      }
      put(to);
    }
    clip.curves.push_back(std::move(c));
  }
  return clip;
}

}  // namespace kg::motion
