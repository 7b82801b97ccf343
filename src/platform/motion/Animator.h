#pragma once
// Plays a character's animation clips. A trigger starts its clip from the beginning at the
// animator's next Update; a clip that does not loop returns to the idle clip when it ends. The
// idle clip is the default clip, or, once SetBoolClips names a bool, the clip that bool selects.
//
// Playback advances in Update by the scaled frame time times `speed`, so slow motion and a
// stopped time scale slow and stop clips and their events alike. Each event fires once per pass
// through its clip when the playhead reaches its time, in time order, also when one frame jumps
// past several of them (or past the clip's end and on into the next clip).
//
// Setup (the scene builder): AddClip for each clip, with its trigger; then SetDefaultClip /
// SetBoolClips, which refuse a clip that was not added; then SetEventReceiver for every
// function the clips' events name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/motion/AnimationClip.h"
#include "platform/scene/Component.h"

namespace kg {

class Animator : public Component {
  KG_COMPONENT(Animator)
 public:
  using EventReceiver = std::function<void(const AnimationEvent&)>;

  Animator() = default;
  // A copy has the clips, triggers, bools, idle choice and speed, plays nothing yet, and has no
  // event receivers: copied ones would still call the template's components.
  Animator(const Animator& o);

  float speed = 1;  // playback multiplier; 0 freezes the pose; below 0 counts as 0

  // Throws std::invalid_argument for an invalid clip (AnimationClip::Validate) or a name that is
  // already taken. A non-empty `trigger` plays this clip.
  void AddClip(AnimationClip clip, std::string trigger = {});
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string trigger = {});
  // These throw std::invalid_argument naming the clip when it was not added.
  void SetTriggerClip(std::string trigger, std::string_view clipName);
  void SetDefaultClip(std::string_view clipName);
  void SetBoolClips(std::string boolName, std::string_view clipIfTrue,
                    std::string_view clipIfFalse);

  // A trigger that plays no clip logs a warning (once per name) and is dropped. Several
  // triggers before one Update play in the order set, so the last one is what shows.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false for a bool never set
  // Starts a clip now, from its beginning (a name that is no clip logs a warning).
  void Play(std::string_view clipName);

  // Receivers are keyed by the event's `function`. An event with none logs a warning naming
  // clip and function, once per pair.
  void SetEventReceiver(std::string function, EventReceiver receiver);

  const std::string& currentClip() const;  // "" while nothing plays
  float time() const { return time_; }     // seconds into the current pass of the clip
  float normalizedTime() const;            // 0 ... 1 through the current pass
  const AnimationClip* FindClip(std::string_view name) const;
  // The current pose's value of a curve of the current clip (for hosts that draw the pose).
  std::optional<float> Sample(std::string_view property) const;

  void Update() override;
  void Inspect(FieldVisitor& v) override;

 private:
  using ClipPtr = std::shared_ptr<const AnimationClip>;
  ClipPtr Clip(std::string_view name) const;
  ClipPtr RequireClip(std::string_view name, std::string_view use) const;
  ClipPtr IdleClip() const;
  void StartClip(ClipPtr clip);
  void Advance(float seconds);
  void Fire(const AnimationClip& clip, const AnimationEvent& e);
  std::string Where() const;

  std::vector<ClipPtr> clips_;
  std::vector<std::pair<std::string, std::string>> triggerClips_;  // trigger -> clip name
  std::vector<std::pair<std::string, bool>> bools_;                // in the order first set
  struct BoolClips {
    std::string boolName, ifTrue, ifFalse;
  };
  std::optional<BoolClips> boolClips_;
  std::string defaultClip_;

  // Indices into triggerClips_, in the order set; Update swaps them with the second list, so
  // neither gives its storage back and a steady frame's triggers allocate nothing.
  std::vector<size_t> pendingTriggers_, firingTriggers_;
  // Shared so that Fire can hold the receiver it calls (which may replace itself) without
  // copying the function and what it captured.
  std::vector<std::pair<std::string, std::shared_ptr<const EventReceiver>>> receivers_;
  std::vector<std::string> warned_;  // "trigger:NAME" and "clip/function" already reported

  ClipPtr current_;
  float time_ = 0;
  size_t nextEvent_ = 0;      // index into current_->events of the first not yet fired this pass
  bool finished_ = false;     // a non-looping clip ended with no idle clip to return to
  bool playingIdle_ = false;  // the current clip is the idle clip (a bool change re-selects it)
  uint64_t playId_ = 0;       // bumped by every clip start, so Advance notices a receiver's Play
};

}  // namespace kg
