#pragma once
// Plays the audio model through SDL2_mixer. Each source's clip gets a mixer channel of its own
// (looping when the source loops), one-shots take free channels, and every volume change the
// model reports (fades, mutes, the listener) is applied to the channels at once, so the
// cross-fade between the two musics is heard as the tweens run.
// Clips come from assets/sounds/NAME.wav (or .ogg) when such a file exists, else from
// SoundSynth. With no sound device open() fails after one notice and the game plays silent.
// The mix: channels play with headroom into MasterLimiter, which holds the sum under -1 dBFS;
// while the referee speaks (a clip named voice_*) the music (looping clips) ducks by 6 dB.
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/sdl/MasterLimiter.h"
#include "platform/audio/AudioSink.h"

namespace kg::host {

class MixerSink : public AudioSink {
 public:
  MixerSink() = default;
  ~MixerSink() override;
  MixerSink(const MixerSink&) = delete;
  MixerSink& operator=(const MixerSink&) = delete;

  // Opens the sound device; false (with one notice on standard error) when there is none.
  bool open();
  bool isOpen() const { return open_; }

  void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
              float volumeScale) override;
  void OnStop(const AudioSource& source) override;
  void OnPause(const AudioSource& source, bool paused) override;
  void OnVolume(const AudioSource* source) override;

  // The chunk of a clip name, loaded or made on first use; null when there is no such sound.
  Mix_Chunk* Chunk(const std::string& name);
  // Whether the music is held down under a voice now.
  bool ducking() const;

  static constexpr int kChannels = 32;
  static constexpr float kDuck = 0.5f;  // the music's gain under a voice

 private:
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
    float scale;  // one-shot volume scale; 1 for the source's own clip
  };
  bool Owns(const Voice& v) const;
  void Apply(const AudioSource& source);
  // Audio thread: the limiter on the whole mix, and the duck on a music channel.
  static void PostMix(void* self, Uint8* stream, int bytes);
  static void Duck(int channel, void* stream, int bytes, void* self);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  std::map<const AudioSource*, std::vector<Voice>> voices_;
  MasterLimiter limiter_{44100};
  // SDL ticks until which a voice sounds (main thread writes, audio thread reads).
  std::atomic<Uint32> duckUntil_{0};
  std::array<float, kChannels> duckGain_{};  // audio thread only
};

}  // namespace kg::host
