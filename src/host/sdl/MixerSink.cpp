#include "host/sdl/MixerSink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "host/sdl/AssetPaths.h"
#include "host/sdl/MasterLimiter.h"
#include "host/sdl/SoundSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"

namespace kg::host {

namespace {

int MixVolume(float v) {
  return std::clamp(static_cast<int>(std::lround(v * MasterLimiter::kHeadroom * MIX_MAX_VOLUME)), 0,
                    MIX_MAX_VOLUME);
}

// The referee's clips, by the name the asset scripts and the mastering check give them.
bool IsVoice(const std::string& name) {
  return name.rfind("voice_", 0) == 0;
}

}  // namespace

MixerSink::~MixerSink() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// While the audio drivers probe for a device, the sound libraries below SDL print their own
// complaints straight to the standard error (a line for each missing card or server); the
// player gets the game's one line instead, with the reason SDL reports.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool MixerSink::open() {
  if (open_) return true;
  bool ok = false;
  {
    QuietStderr quiet;
    ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  if (!ok) {
    std::cerr << "knockout-gym: no sound device (" << SDL_GetError() << "); playing silent\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  duckGain_.fill(1);
  Mix_SetPostMix(&MixerSink::PostMix, this);
  open_ = true;
  return true;
}

void MixerSink::PostMix(void* self, Uint8* stream, int bytes) {
  // The device was opened as 16-bit stereo.
  static_cast<MixerSink*>(self)->limiter_.Process(reinterpret_cast<int16_t*>(stream),
                                                  static_cast<std::size_t>(bytes) / 4, 2);
}

void MixerSink::Duck(int channel, void* stream, int bytes, void* self) {
  auto* sink = static_cast<MixerSink*>(self);
  if (channel < 0 || channel >= kChannels) return;
  const float target = SDL_TICKS_PASSED(SDL_GetTicks(), sink->duckUntil_.load()) ? 1 : kDuck;
  // About 50 ms to move, so the duck is a dip and not a click.
  constexpr float kStep = 1.0f / (0.05f * 44100);
  float& g = sink->duckGain_[static_cast<std::size_t>(channel)];
  auto* s = static_cast<int16_t*>(stream);
  for (int i = 0; i + 1 < bytes / 2; i += 2) {
    g = g < target ? std::min(target, g + kStep) : std::max(target, g - kStep);
    s[i] = static_cast<int16_t>(static_cast<float>(s[i]) * g);
    s[i + 1] = static_cast<int16_t>(static_cast<float>(s[i + 1]) * g);
  }
}

bool MixerSink::ducking() const {
  return !SDL_TICKS_PASSED(SDL_GetTicks(), duckUntil_.load());
}

Mix_Chunk* MixerSink::Chunk(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  Mix_Chunk* chunk = nullptr;
  const auto& root = AssetRoot();
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    const auto file = root / "sounds" / (name + ext);
    if (root.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) Log::Error("cannot play " + file.string() + ": " + Mix_GetError());
    if (chunk) break;
  }
  if (!chunk) {
    const std::vector<int16_t> samples = SoundSynth::Make(name);
    if (!samples.empty()) {
      const std::vector<uint8_t> wave = SoundSynth::Wave(samples);
      // Mix_LoadWAV_RW copies and converts the data, so the buffer may go.
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
    }
  }
  if (!chunk) {
    Log::Warning("no sound for clip '" + name + "' (add assets/sounds/" + name + ".ogg)");
    missing_.insert(name);
    return nullptr;
  }
  chunks_.emplace(name, chunk);
  return chunk;
}

bool MixerSink::Owns(const Voice& v) const {
  return Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
}

void MixerSink::OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot,
                       float volumeScale) {
  if (!open_) return;
  Mix_Chunk* chunk = Chunk(clip.name);
  if (!chunk) return;
  auto& list = voices_[&source];
  // Finished voices go; a new clip of the source cuts its old one, one-shots layer over it.
  std::erase_if(list, [&](const Voice& v) {
    if (!Owns(v)) return true;
    if (!oneShot && v.scale < 0) {
      Mix_HaltChannel(v.channel);
      return true;
    }
    return false;
  });
  const bool loops = !oneShot && source.loop;
  const int channel = Mix_PlayChannel(-1, chunk, loops ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped, as a phone would
  if (IsVoice(clip.name))
    duckUntil_ = SDL_GetTicks() + static_cast<Uint32>(std::max(0.0f, clip.length) * 1000);
  // SDL_mixer drops a channel's effects when it stops, so each loop registers its own.
  if (loops) Mix_RegisterEffect(channel, &MixerSink::Duck, nullptr, this);
  // A negative scale marks the source's own clip (its volume is the source's alone).
  list.push_back({channel, chunk, oneShot ? std::clamp(volumeScale, 0.0f, 1.0f) : -1.0f});
  Apply(source);
}

void MixerSink::Apply(const AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  const float v = source.effectiveVolume();
  for (const Voice& voice : it->second)
    if (Owns(voice))
      Mix_Volume(voice.channel, MixVolume(v * (voice.scale < 0 ? 1.0f : voice.scale)));
}

void MixerSink::OnStop(const AudioSource& source) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (const Voice& v : it->second)
    if (open_ && Owns(v)) Mix_HaltChannel(v.channel);
  voices_.erase(it);
}

void MixerSink::OnPause(const AudioSource& source, bool paused) {
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  for (const Voice& v : it->second)
    if (open_ && Mix_GetChunk(v.channel) == v.chunk) {
      if (paused)
        Mix_Pause(v.channel);
      else
        Mix_Resume(v.channel);
    }
}

void MixerSink::OnVolume(const AudioSource* source) {
  if (!open_) return;
  if (source) return Apply(*source);
  for (auto& [s, list] : voices_) Apply(*s);
}

}  // namespace kg::host
