/*
 * Plays one clip at a time and calls receivers for the events the playhead passes. Clips are added
 * first; triggers, bools and the default then refer to them by name. SetTrigger only queues:
 * Update starts the queued clips, falls back to the idle clip when needed and hands the scaled
 * frame time to Advance, which carries leftover time over loops and into the idle clip. Receivers
 * may call back into the animator, so StartClip changes `playId_` and Advance compares it after
 * each event.
 */
#include "platform/motion/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace kg {

namespace {
// A frame that would loop a clip more often than this (a huge step over a tiny clip) drops the
// rest of its time instead of firing events for every pass.
constexpr int kMaxPassesPerUpdate = 10000;

// Advance walks the events with one forward index, so an early event listed late would fire late.
bool EventsSorted(const AnimationClip& c) {
  return std::is_sorted(
      c.events.begin(), c.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}
}  // namespace

// The copy shares the clips and keeps the settings, but takes no receivers, queued triggers or
// playback position: receivers must be registered on it again.
Animator::Animator(const Animator& o)
    : Component(o),
      speed(o.speed),
      clips_(o.clips_),
      triggerClips_(o.triggerClips_),
      bools_(o.bools_),
      boolClips_(o.boolClips_),
      defaultClip_(o.defaultClip_) {}

std::string Animator::Where() const {
  return "animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "'";
}

void Animator::AddClip(AnimationClip clip, std::string trigger) {
  clip.Validate();
  // Fire order is time order; equal times keep the order the clip lists them in.
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  AddClip(std::make_shared<const AnimationClip>(std::move(clip)), std::move(trigger));
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip, std::string trigger) {
  if (!clip) throw std::invalid_argument(Where() + ": AddClip was given no clip");
  clip->Validate();
  // A shared clip is const and cannot be sorted in place. The other overload sorts a copy and
  // calls back here, where this test then passes.
  if (!EventsSorted(*clip)) {
    AddClip(AnimationClip(*clip), std::move(trigger));  // sorts a copy
    return;
  }
  if (Clip(clip->name))
    throw std::invalid_argument(Where() + ": a clip named '" + clip->name +
                                "' was already added (clip names must be unique per animator)");
  clips_.push_back(clip);
  if (!trigger.empty()) SetTriggerClip(std::move(trigger), clip->name);
}

Animator::ClipPtr Animator::Clip(std::string_view name) const {
  for (const ClipPtr& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

Animator::ClipPtr Animator::RequireClip(std::string_view name, std::string_view use) const {
  ClipPtr c = Clip(name);
  if (!c)
    throw std::invalid_argument(Where() + ": " + std::string(use) + " names clip '" +
                                std::string(name) + "', which was not added (AddClip it first)");
  return c;
}

void Animator::SetTriggerClip(std::string trigger, std::string_view clipName) {
  RequireClip(clipName, "trigger '" + trigger + "'");
  // Replaced in place because `pendingTriggers_` holds indices into this list; a trigger already
  // queued plays the new clip.
  for (auto& [t, c] : triggerClips_)
    if (t == trigger) {
      c = std::string(clipName);
      return;
    }
  triggerClips_.emplace_back(std::move(trigger), std::string(clipName));
}

void Animator::SetDefaultClip(std::string_view clipName) {
  RequireClip(clipName, "the default clip");
  defaultClip_ = std::string(clipName);
}

void Animator::SetBoolClips(std::string boolName, std::string_view clipIfTrue,
                            std::string_view clipIfFalse) {
  RequireClip(clipIfTrue, "bool '" + boolName + "'");
  RequireClip(clipIfFalse, "bool '" + boolName + "'");
  boolClips_ = BoolClips{std::move(boolName), std::string(clipIfTrue), std::string(clipIfFalse)};
}

void Animator::SetTrigger(std::string_view trigger) {
  for (size_t i = 0; i < triggerClips_.size(); ++i)
    if (triggerClips_[i].first == trigger) {
      pendingTriggers_.push_back(i);
      return;
    }
  const std::string key = "trigger:" + std::string(trigger);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning(Where() + ": trigger '" + std::string(trigger) +
               "' plays no clip (add the clip with that trigger, or SetTriggerClip)");
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(pendingTriggers_, [&](size_t i) { return triggerClips_[i].first == trigger; });
}

void Animator::SetBool(std::string_view name, bool value) {
  for (auto& [n, v] : bools_)
    if (n == name) {
      v = value;
      return;
    }
  bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  for (auto& [n, v] : bools_)
    if (n == name) return v;
  return false;
}

void Animator::Play(std::string_view clipName) {
  if (ClipPtr c = Clip(clipName)) {
    // Takes effect at once and from time 0, even if this clip is already playing.
    StartClip(std::move(c));
    return;
  }
  Log::Warning(Where() + ": Play('" + std::string(clipName) + "') names no clip of this animator");
}

void Animator::SetEventReceiver(std::string function, EventReceiver receiver) {
  for (auto& [f, r] : receivers_)
    if (f == function) {
      r = std::make_shared<const EventReceiver>(std::move(receiver));
      return;
    }
  receivers_.emplace_back(std::move(function),
                          std::make_shared<const EventReceiver>(std::move(receiver)));
}

const std::string& Animator::currentClip() const {
  static const std::string kNone;
  return current_ ? current_->name : kNone;
}

float Animator::normalizedTime() const {
  return current_ ? time_ / current_->length : 0;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
  return Clip(name).get();
}

std::optional<float> Animator::Sample(std::string_view property) const {
  if (!current_) return std::nullopt;
  for (const AnimationCurve& c : current_->curves)
    if (c.property == property) return c.Evaluate(time_);
  return std::nullopt;
}

// The bool pair, once set, wins over the default clip; a bool that was not set counts as false.
Animator::ClipPtr Animator::IdleClip() const {
  if (boolClips_)
    return Clip(GetBool(boolClips_->boolName) ? boolClips_->ifTrue : boolClips_->ifFalse);
  return defaultClip_.empty() ? nullptr : Clip(defaultClip_);
}

void Animator::StartClip(ClipPtr clip) {
  // Compared before the move empties `clip`. A trigger or Play that starts the current idle clip
  // counts as idling too, so a changed bool can replace it.
  playingIdle_ = clip && clip == IdleClip();
  current_ = std::move(clip);
  time_ = 0;
  nextEvent_ = 0;
  finished_ = false;
  // Counts restarts of the same clip too, which comparing clip pointers would miss.
  ++playId_;
}

void Animator::Update() {
  // Triggers first, so a trigger set since the last Update plays this frame's step.
  firingTriggers_.swap(pendingTriggers_);
  // With several triggers queued the last one wins: the earlier clips are replaced before time
  // passes, so their events do not fire.
  for (const size_t i : firingTriggers_) StartClip(Clip(triggerClips_[i].second));
  firingTriggers_.clear();
  // Idle takes over when nothing plays, when a clip has ended and is held, or when a changed bool
  // picks another idle clip. A triggered clip is otherwise left to finish.
  if (ClipPtr idle = IdleClip();
      idle && (!current_ || finished_ || (playingIdle_ && current_ != idle)))
    StartClip(std::move(idle));
  Advance(Time::deltaTime() * std::max(0.0f, speed));
}

// With a 1 s clip at 0.9 s, a step of 0.25 s fires events up to 1 s, then spends the remaining
// 0.15 s from the start of the loop or of the idle clip.
void Animator::Advance(float seconds) {
  if (!current_ || !std::isfinite(seconds)) return;
  uint64_t id = playId_;
  float remaining = seconds;
  for (int pass = 0; pass < kMaxPassesPerUpdate; ++pass) {
    const ClipPtr clip = current_;  // held: a receiver may start another clip
    const float target = time_ + remaining;
    const bool ends = target >= clip->length;
    const float reach = ends ? clip->length : target;
    while (nextEvent_ < clip->events.size() && clip->events[nextEvent_].time <= reach) {
      // The index moves on before the call, so an event is not repeated when its receiver ends the
      // step.
      const AnimationEvent& e = clip->events[nextEvent_++];
      time_ = e.time;  // a receiver reading the playhead sees the event's moment
      Fire(*clip, e);
      // A receiver that played another clip or switched the character off ends this step.
      if (playId_ != id || !isActiveAndEnabled()) return;
    }
    if (!ends) {
      time_ = target;
      return;
    }
    remaining = target - clip->length;
    if (clip->loop) {
      time_ = 0;
      nextEvent_ = 0;
      continue;
    }
    // An idle clip that does not loop is its own successor here and starts over.
    ClipPtr idle = IdleClip();
    if (!idle) {
      time_ = clip->length;  // holds the last pose
      finished_ = true;
      return;
    }
    StartClip(std::move(idle));
    // StartClip changed the id; without this the idle clip's first event would end the step.
    id = playId_;
  }
}

// Calls the first match only; an event without a receiver is skipped, with one warning per clip
// and function.
void Animator::Fire(const AnimationClip& clip, const AnimationEvent& e) {
  for (auto& [f, r] : receivers_)
    if (f == e.function && r && *r) {
      const std::shared_ptr<const EventReceiver> call = r;  // the receiver may replace itself
      (*call)(e);
      return;
    }
  const std::string key = clip.name + "/" + e.function;
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning(Where() + ": clip '" + clip.name + "' calls '" + e.function +
               "', which has no receiver (register it with SetEventReceiver)");
}

void Animator::Inspect(FieldVisitor& v) {
  v.Field("speed", speed);
  v.BeginRecord("bools");
  for (auto& [name, value] : bools_) v.Field(name, value);
  v.EndRecord();
  // A local copy, like the time below: whatever a visitor writes there does not move the playhead.
  std::string clip = currentClip();
  v.Field("currentClip", clip);
  float t = normalizedTime();
  v.Field("normalizedTime", t);
}

}  // namespace kg
