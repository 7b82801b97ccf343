#pragma once
// The last stage of the window host's mix: the channels are mixed with headroom (each at
// kHeadroom of its volume, so that many overlapping sounds rarely reach the 16-bit sum's clamp),
// and this stage brings the sum back up and holds it under kCeiling. The gain falls at once to
// whatever the loudest sample needs and recovers over kReleaseSeconds, so a pile of hits is
// turned down together instead of clipping, and a single sound passes untouched.
#include <cstddef>
#include <cstdint>

namespace kg::host {

class MasterLimiter {
 public:
  static constexpr float kHeadroom = 0.5f;  // channel volumes are scaled by this
  static constexpr float kCeiling = 0.89f;  // -1 dBFS
  static constexpr float kReleaseSeconds = 0.15f;

  explicit MasterLimiter(int rate);
  // Interleaved frames of `channels` samples, in place.
  void Process(int16_t* samples, std::size_t frames, int channels);
  float gain() const { return gain_; }

 private:
  float release_;
  float gain_ = 1;
};

}  // namespace kg::host
