#pragma once
// A sound emitter on an object. It plays one clip at a time: Play() starts `clip` from its
// beginning and cuts whatever the source was playing; PlayOneShot layers a clip over it.
// Playback runs on unscaled time (slow motion does not slow sound) and stops at the clip's end
// unless `loop`. Disabling the object stops the source; enabling it plays `clip` again when
// `playOnAwake`.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {

class AudioSource : public Component {
  KG_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // A copy has the clip and settings but is silent until it plays.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;  // may be null; read when Play() is called
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  // Clamped to 0 ... 1; a value that is not a number counts as 0.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // What reaches the speaker: 0 when muted, else volume times the listener's volume.
  float effectiveVolume() const;

  // Without a clip this logs a warning naming the source and plays nothing.
  void Play();
  void Stop();
  // Holds the position; UnPause resumes from it, while Play() starts over.
  void Pause();
  void UnPause();
  // `volumeScale` is clamped to 0 ... 1. Does not touch `clip`, isPlaying() or time().
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);

  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return time_; }  // seconds into `clip`

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Inspect(FieldVisitor& v) override;

 private:
  void Begin(const AudioClip& c, bool oneShot, float scale);
  bool sounding() const { return playing_ || !oneShots_.empty(); }

  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  std::shared_ptr<const AudioClip> playingClip_;  // `clip` as it was at Play()
  int64_t startFrame_ = -1;  // frame `clip` started in; a start frame does not advance a sound
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float left;
    int64_t startFrame;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace kg
