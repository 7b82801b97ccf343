#pragma once
// Where sound really goes: the window host implements this to play clips through the sound
// device; without a sink the audio model runs silently (headless, tests). Every call comes on
// the main thread, from inside the frame or from the source's owner.
// Warning: a sink keeps source pointers only between OnPlay and OnStop; a source that is
// destroyed while sounding calls OnStop from its destructor, so a sink must stay installed
// (or be replaced with AudioListener::SetSink(nullptr)) for as long as sources exist.
namespace kg {

class AudioSource;
struct AudioClip;

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // `source` starts `clip` from its beginning. A one-shot plays over whatever the source plays,
  // at the source's volume times `volumeScale`; otherwise it replaces the source's sound.
  virtual void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
                      float volumeScale) {}
  // Every sound of `source` ends (stopped, disabled, destroyed, or its clip ran out).
  virtual void OnStop(const AudioSource& source) {}
  virtual void OnPause(const AudioSource& source, bool paused) {}
  // The volume reaching the speaker changed: `source`'s effectiveVolume(), or, for null, the
  // listener's volume (which scales every source).
  virtual void OnVolume(const AudioSource* source) {}
};

}  // namespace kg
