/*
 * Keeps the master volume, a log of recent plays and the sink that hears volume changes. Volume
 * and log belong to one engine run, and State() resets them on the first access after the
 * generation changes; the sink is held apart and outlives runs.
 */
#include "platform/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/AudioSink.h"
#include "platform/Engine.h"

namespace kg {

namespace {
constexpr size_t kMaxPlays = 2000;

struct ListenerState {
  uint64_t generation = 0;
  float volume = 1;
  std::vector<AudioPlay> plays;
};

ListenerState& State() {
  static ListenerState s;
  // A new engine is a new game run: it must not hear the last run's volume or plays.
  if (s.generation != Engine::Generation()) {
    s.generation = Engine::Generation();
    s.volume = 1;
    s.plays.clear();
  }
  return s;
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
  // NaN has to be caught first, since clamp would pass it through.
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
  State().plays.clear();
}

void AudioListener::RecordPlay(AudioPlay play) {
  auto& plays = State().plays;
  // At 2000 entries the oldest 1000 go in one move, so the erase is not paid on each play.
  if (plays.size() >= kMaxPlays) plays.erase(plays.begin(), plays.begin() + kMaxPlays / 2);
  plays.push_back(std::move(play));
}

}  // namespace kg
