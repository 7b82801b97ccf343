#pragma once
// Plays the audio model through the page's Web Audio (web/library.js), as the window host's
// MixerSink plays it through its mixer: each source's clip a voice of its own (looping when the
// source loops), one-shots on extra voices, every volume change the model reports applied at
// once. Clips are sounds/NAME.ogg beside the page when the page has one, else SoundSynth's.
// Browsers start sound only after the player's first touch: until then looping clips wait
// silently and one-shots are dropped (a click before the first touch is not heard anyway).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace kg::host {

class WebAudio : public AudioSink {
 public:
  WebAudio() = default;
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
              float volumeScale) override;
  void OnStop(const AudioSource& source) override;
  void OnPause(const AudioSource& source, bool paused) override;
  void OnVolume(const AudioSource* source) override;

 private:
  struct Voice {
    int id;       // the page's voice number
    float scale;  // one-shot volume scale; negative for the source's own clip
  };
  // False when there is no sound of that name (reported once).
  bool Define(const std::string& name);
  void Apply(const AudioSource& source);

  std::set<std::string> missing_;
  std::map<const AudioSource*, std::vector<Voice>> voices_;
};

}  // namespace kg::host
