/*
 * Applies one gain to all channels of a frame, which keeps the stereo balance, and carries it
 * between calls so that buffer edges cause no jump.
 */
#include "host/sdl/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace kg::host {

// The share of the remaining gap recovered per frame: about 0.00015 at 44100 Hz. The lower bound
// of 1 avoids dividing by zero.
MasterLimiter::MasterLimiter(int rate)
    : release_(1 - std::exp(-1 / (kReleaseSeconds * static_cast<float>(std::max(1, rate))))) {}

void MasterLimiter::Process(int16_t* samples, std::size_t frames, int channels) {
  constexpr float kMakeUp = 1 / kHeadroom;
  for (std::size_t f = 0; f < frames; ++f) {
    int16_t* frame = samples + f * static_cast<std::size_t>(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c)
      peak = std::max(peak, std::abs(static_cast<float>(frame[c]) / 32768 * kMakeUp));
    // A sample of 16384 peaks at 1.0 after make-up, so the target is 0.89 and the output about
    // 29164. Silence gives 1.
    const float target = peak > kCeiling ? kCeiling / peak : 1;
    // Down at once (nothing gets past the ceiling), up slowly (no pumping on every hit).
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
    const float g = gain_ * kMakeUp;
    for (int c = 0; c < channels; ++c)
      frame[c] = static_cast<int16_t>(
          std::lround(std::clamp(static_cast<float>(frame[c]) * g, -32768.0f, 32767.0f)));
  }
}

}  // namespace kg::host
