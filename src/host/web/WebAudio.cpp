/*
 * Carries the audio model's play, stop, pause and volume calls to numbered voices in the page.
 * Each source has a list of voices: at most one for its own clip, plus any one-shots. OnPlay gets
 * the clip defined first, then prunes the list and adds the new voice; the other calls walk that
 * list. The lists are keyed by the source's address, so a source has to go through OnStop before
 * it is destroyed.
 */
#include "host/web/WebAudio.h"

#include <algorithm>

#include "host/sdl/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"

extern "C" {
// 1 when the page has clip `name` (a file beside it, or samples given before).
int kg_audio_has(const char* name);
void kg_audio_define(const char* name, const int16_t* samples, int count, int rate);
// A new voice playing `name`, or 0 when it cannot play now.
int kg_audio_play(const char* name, int loop, float volume);
int kg_audio_playing(int voice);
void kg_audio_stop(int voice);
void kg_audio_pause(int voice, int paused);
void kg_audio_volume(int voice, float volume);
}

namespace kg::host {

WebAudio::~WebAudio() {
  for (auto& [source, list] : voices_)
    for (const Voice& v : list) kg_audio_stop(v.id);
}

bool WebAudio::Define(const std::string& name) {
  if (kg_audio_has(name.c_str())) return true;
  if (missing_.count(name)) return false;
  const std::vector<int16_t> samples = SoundSynth::Make(name);
  if (samples.empty()) {
    Log::Warning("no sound for clip '" + name + "' (add assets/sounds/" + name + ".ogg)");
    missing_.insert(name);
    return false;
  }
  // From here on kg_audio_has answers for this name, so the samples are made once.
  kg_audio_define(name.c_str(), samples.data(), static_cast<int>(samples.size()),
                  SoundSynth::kRate);
  return true;
}

void WebAudio::OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
                      float volumeScale) {
  // Checked before the list is touched: a clip without sound leaves the source's current one
  // playing.
  if (!Define(clip.name)) return;
  auto& list = voices_[&source];
  // Finished voices go; a new clip of the source cuts its old one, one-shots layer over it.
  std::erase_if(list, [&](const Voice& v) {
    if (!kg_audio_playing(v.id)) return true;
    if (!oneShot && v.scale < 0) {
      kg_audio_stop(v.id);
      return true;
    }
    return false;
  });
  // The clamp keeps a one-shot's scale from going negative, which would mark it as the source's
  // own clip.
  const float scale = oneShot ? std::clamp(volumeScale, 0.0f, 1.0f) : -1.0f;
  // A one-shot scaled 0.5 on a source at 0.8 plays at 0.4; the source's own clip plays at 0.8.
  const float volume = source.effectiveVolume() * (scale < 0 ? 1.0f : scale);
  const int id = kg_audio_play(clip.name.c_str(), !oneShot && source.loop ? 1 : 0, volume);
  // Id 0 means nothing started, so there is no voice to track.
  if (id != 0) list.push_back({id, scale});
}

void WebAudio::Apply(const AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  const float v = source.effectiveVolume();
  // Recomputed from the stored scale, so one-shots keep their share of the source's new volume.
  for (const Voice& voice : it->second)
    kg_audio_volume(voice.id, v * (voice.scale < 0 ? 1.0f : voice.scale));
}

void WebAudio::OnStop(const AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (const Voice& v : it->second) kg_audio_stop(v.id);
  voices_.erase(it);
}

void WebAudio::OnPause(const AudioSource& source, bool paused) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (const Voice& v : it->second) kg_audio_pause(v.id, paused ? 1 : 0);
}

void WebAudio::OnVolume(const AudioSource* source) {
  if (source) return Apply(*source);
  // Null stands for a change that touches every source; each key is dereferenced here.
  for (auto& [s, list] : voices_) Apply(*s);
}

}  // namespace kg::host
