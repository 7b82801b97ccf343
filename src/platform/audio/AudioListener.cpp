#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSink.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace kg {

namespace {
constexpr size_t kMaxPlays = 2000;

// Texts of a record made ahead, sized for a clip name and an object path of a scene.
constexpr size_t kClipText = 32, kPathText = 96;

struct ListenerState {
  uint64_t generation = 0;
  float volume = 1;
  std::vector<AudioPlay> plays;
  // Records out of the log, keeping their text buffers for the next plays.
  std::vector<AudioPlay> spare;
};

// Moves `count` records of the log's front to the spare ones: their strings keep their memory.
void Retire(ListenerState& s, size_t count) {
  for (size_t i = 0; i < count && s.spare.size() < kMaxPlays; ++i)
    s.spare.push_back(std::move(s.plays[i]));
  s.plays.erase(s.plays.begin(), s.plays.begin() + static_cast<std::ptrdiff_t>(count));
}

ListenerState& State() {
  static ListenerState s;
  // A new engine is a new game run: it must not hear the last run's volume or plays.
  if (s.generation != Engine::Generation()) {
    s.generation = Engine::Generation();
    s.volume = 1;
    Retire(s, s.plays.size());
  }
  return s;
}

// The log holds at most kMaxPlays records; all of them are made with the first play, so a later
// play only writes into one.
AudioPlay TakeRecord(ListenerState& s) {
  if (s.plays.size() >= kMaxPlays) Retire(s, kMaxPlays / 2);
  if (s.plays.capacity() < kMaxPlays) s.plays.reserve(kMaxPlays);
  if (s.spare.empty() && s.plays.empty()) {
    s.spare.resize(kMaxPlays);
    for (AudioPlay& p : s.spare) {
      p.clip.reserve(kClipText);
      p.source.reserve(kPathText);
    }
  }
  if (s.spare.empty()) return {};
  AudioPlay p = std::move(s.spare.back());
  s.spare.pop_back();
  return p;
}

// `go`'s path ("Root/Child/Leaf") written into `out`, which keeps its memory.
void WritePath(const GameObject* go, std::string& out) {
  out.clear();
  if (!go) return;
  size_t length = 0;
  for (const GameObject* o = go; o; o = o->parent()) length += o->name().size() + 1;
  out.resize(length - 1, '/');
  size_t end = out.size();
  for (const GameObject* o = go; o; o = o->parent()) {
    const std::string& name = o->name();
    end -= name.size();
    out.replace(end, name.size(), name);
    if (end > 0) --end;  // the '/' before it is already there
  }
}

AudioSink*& Sink() {
  static AudioSink* sink = nullptr;
  return sink;
}
}  // namespace

float AudioListener::volume() {
  return State().volume;
}

void AudioListener::SetVolume(float v) {
  const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  ListenerState& s = State();
  if (s.volume == clamped) return;
  s.volume = clamped;
  if (AudioSink* sink = Sink()) sink->OnVolume(nullptr);
}

void AudioListener::SetSink(AudioSink* sink) {
  Sink() = sink;
}
AudioSink* AudioListener::sink() {
  return Sink();
}

const std::vector<AudioPlay>& AudioListener::Plays() {
  return State().plays;
}
void AudioListener::ClearPlays() {
  ListenerState& s = State();
  Retire(s, s.plays.size());
}

void AudioListener::RecordPlay(AudioPlay play) {
  ListenerState& s = State();
  if (s.plays.size() >= kMaxPlays) Retire(s, kMaxPlays / 2);
  s.plays.push_back(std::move(play));
}

void AudioListener::RecordPlay(std::string_view clip, const GameObject* source, double time,
                               bool oneShot, float volume) {
  ListenerState& s = State();
  AudioPlay p = TakeRecord(s);
  p.clip.assign(clip);
  WritePath(source, p.source);
  p.time = time;
  p.oneShot = oneShot;
  p.volume = volume;
  s.plays.push_back(std::move(p));
}

}  // namespace kg
