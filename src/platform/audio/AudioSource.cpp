/*
 * Tracks what one source is playing, as a main clip plus any number of layered one-shots, and
 * reports each change to the sink if there is one. Play and PlayOneShot set their state and then
 * meet in Begin, which logs the play and tells the sink. Update advances the clocks by unscaled
 * time, and sounds end there or in Stop. The model keeps its own time, so it runs the same without
 * a sink.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSink.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace kg {

namespace {
float Clamp01(float v) {
  // std::clamp would let a NaN through, since comparisons with it are false.
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
int64_t FrameNow() {
  const Engine* e = Engine::CurrentOrNull();
  return e ? e->time().frameCount : 0;
}
}  // namespace

// The playback fields are left out on purpose, so they take their defaults and the copy does not
// claim a sound the sink never started.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      volume_(o.volume_),
      mute_(o.mute_) {}

AudioSource::~AudioSource() {
  if (sounding())
    if (AudioSink* sink = AudioListener::sink()) sink->OnStop(*this);
}

void AudioSource::SetVolume(float v) {
  const float clamped = Clamp01(v);
  if (clamped == volume_) return;
  volume_ = clamped;
  if (AudioSink* sink = AudioListener::sink()) sink->OnVolume(this);
}

void AudioSource::SetMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  if (AudioSink* sink = AudioListener::sink()) sink->OnVolume(this);
}

float AudioSource::effectiveVolume() const {
  return mute_ ? 0 : volume_ * AudioListener::volume();
}

void AudioSource::Begin(const AudioClip& c, bool oneShot, float scale) {
  const Engine* e = Engine::CurrentOrNull();
  // The log gets the final volume, while the sink gets only the scale and applies the source's
  // volume itself.
  AudioListener::RecordPlay(c.name, gameObject(), e ? e->time().unscaledTime : 0, oneShot,
                            effectiveVolume() * scale);
  if (AudioSink* sink = AudioListener::sink()) sink->OnPlay(*this, c, oneShot, scale);
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("audio source on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "' was asked to play but has no clip (set its clip in the scene data)");
    return;
  }
  // State is set before Begin, so a sink that queries the source inside OnPlay sees the new play
  // at time 0.
  playing_ = true;
  paused_ = false;
  time_ = 0;
  playingClip_ = clip;
  startFrame_ = FrameNow();
  Begin(*clip, false, 1);
}

void AudioSource::Stop() {
  // Read before the fields are cleared, since sounding() is false afterwards; a source that was
  // already silent sends no OnStop.
  const bool was = sounding();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  playingClip_.reset();
  oneShots_.clear();
  if (was)
    if (AudioSink* sink = AudioListener::sink()) sink->OnStop(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (AudioSink* sink = AudioListener::sink()) sink->OnPause(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSink* sink = AudioListener::sink()) sink->OnPause(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!shot) {
    Log::Warning("audio source on '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                 "': PlayOneShot was given no clip");
    return;
  }
  const float length = shot->length;
  oneShots_.push_back({shot, length, FrameNow()});
  Begin(*shot, true, Clamp01(volumeScale));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Update() {
  // A sound started this frame begins at 0 whichever component started it, before or after
  // this Update.
  if (!sounding()) return;
  const int64_t frame = FrameNow();
  const float dt = Time::unscaledDeltaTime();
  for (OneShot& s : oneShots_)
    if (s.startFrame != frame) s.left -= dt;
  // The negated test also removes a shot whose remaining time is NaN, which would otherwise never
  // end.
  std::erase_if(oneShots_,
                [frame](const OneShot& s) { return s.startFrame != frame && !(s.left > 0); });
  if (playing_ && !paused_ && startFrame_ != frame) {
    time_ += dt;
    const float length = playingClip_ ? playingClip_->length : 0;
    if (!(time_ < length)) {
      if (loop && length > 0) {
        // Keeps the overshoot so the loop stays in step: at length 2, a time of 2.1 becomes 0.1.
        // The length > 0 check above keeps fmod from dividing by zero.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0;
        playingClip_.reset();
      }
    }
  }
  // The early return means something was sounding on entry, so OnStop goes out once, when the clip
  // and the last one-shot are both over.
  if (!sounding())
    if (AudioSink* sink = AudioListener::sink()) sink->OnStop(*this);
}

void AudioSource::Inspect(FieldVisitor& v) {
  // The visitor gets a copy of the name, so writing to it does not change the clip.
  std::string clipName = clip ? clip->name : std::string();
  v.Field("clip", clipName);
  float vol = volume_;
  v.Field("volume", vol);
  // Goes through the setter, so a value changed by the visitor is clamped and reaches the sink; an
  // unchanged one returns early.
  SetVolume(vol);
  bool m = mute_;
  v.Field("mute", m);
  SetMute(m);
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  bool playing = isPlaying();
  v.Field("isPlaying", playing);
  float t = time_;
  v.Field("time", t);
}

}  // namespace kg
