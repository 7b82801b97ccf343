#pragma once
// Plays the audio model through SDL2_mixer. Each source's clip gets a mixer channel of its own
// (looping when the source loops), one-shots take free channels, and every volume change the
// model reports (fades, mutes, the listener) is applied to the channels at once, so the
// cross-fade between the two musics is heard as the tweens run.
// Clips come from assets/sounds/NAME.wav (or .ogg) when such a file exists, else from
// SoundSynth. With no sound device open() fails after one notice and the game plays silent.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

 private:
  struct Voice {
    int channel;
    Mix_Chunk* chunk;
    float scale;  // one-shot volume scale; 1 for the source's own clip
  };
  bool Owns(const Voice& v) const;
  void Apply(const AudioSource& source);

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  std::map<const AudioSource*, std::vector<Voice>> voices_;
};

}  // namespace kg::host
