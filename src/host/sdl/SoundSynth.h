#pragma once
// The game's own sounds, made in code: clicks, the bell, blows, fanfares and the two music
// loops. Each is a mono 16-bit buffer at kRate, built on first use. The referee's voice comes
// from assets/sounds/ (scripts/make-sounds); without those files a short shout stands in.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kg::host {

class SoundSynth {
 public:
  static constexpr int kRate = 22050;
  // The samples of clip `name`; empty for a name it does not know.
  static std::vector<int16_t> Make(std::string_view name);
  // A RIFF/WAVE file of mono 16-bit samples, as SDL_mixer loads it.
  static std::vector<uint8_t> Wave(const std::vector<int16_t>& samples, int rate = kRate);
};

}  // namespace kg::host
