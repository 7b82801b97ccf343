#pragma once
// The tween facility: every running tween of the game, advanced once a frame in the engine's
// Tweens step (after Update and the routines, so a tween started there moves in the same frame).
// Game code makes tweens through kg::Tween (Tween.h); this class holds and steps them.
//
// Contract:
// - A tween is named by an int handle, unique for the whole process run (never reused); 0 names
//   nothing. Every call taking a handle ignores 0, unknown and finished handles.
// - A tween waits its delay, then captures its start value from the target's current value (in
//   the step in which the delay runs out; with no delay, the first step after it was made), then
//   moves over its duration. A duration of 0 lands on the end value in that first step.
// - Completion runs in the same Tweens step in which the tween reaches its end, right after the
//   end value is applied. It runs once. Kill() never runs it; Complete() runs it at once.
// - Scaled tweens advance with Time::deltaTime and stand still at time scale 0; real-time ones
//   advance with Time::unscaledDeltaTime and keep moving.
// - A tween dies, without completion, with its target object (and with its widget, for colours,
//   fills and text). Tweens keep running on inactive objects.
// - A tween made during the Tweens step (by a completion, say) first moves in the next frame.
// - Finished tweens are removed; a kept tween (paths) stays after completing so it can be
//   restarted, until it is killed or its target dies.
//
// Only one exists at a time; Current() reaches it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/motion/Ease.h"
#include "platform/motion/TweenShapes.h"
#include "platform/scene/Engine.h"

namespace kg {

class GameObject;
class Component;

enum class TweenKind : uint8_t {
  Position,  // world position
  PositionX,
  PositionY,
  LocalPosition,
  LocalPositionX,
  LocalPositionY,
  Rotation,       // world Euler angles, component-wise
  LocalRotation,  // local Euler angles as written, component-wise
  LocalScale,
  ShakePosition,  // world position around its start, back to the start at the end
  GraphicColor,   // Image or Text colour
  OutlineColor,
  FillAmount,
  TextReveal,
  Value,  // a plain float handed to a callback on every step
  Path,   // world position along waypoints
};

std::string_view TweenKindName(TweenKind kind);

// What a handle names now. None: unknown, killed, or finished and removed.
enum class TweenState : uint8_t { None, Waiting, Playing, Paused, Completed };

// Everything a tween is made from; kg::Tween fills it.
struct TweenSetup {
  TweenKind kind = TweenKind::Value;
  GameObject* target = nullptr;  // null only for Value
  Component* widget = nullptr;   // Graphic (colour, text reveal), Outline, or Image (fill)
  float duration = 0;            // seconds, >= 0
  Vector3 to3{};                 // end position, angles, scale
  Color toColor{};
  float from = 0;                      // Value: start; others capture theirs when they start
  float to = 0;                        // axis moves, fill, Value
  std::function<void(float)> onValue;  // Value: called with the value on every step
  std::string text;                    // TextReveal: what is shown in the end
  bool richText = false;               // TextReveal: <tags> appear whole and count for nothing
  std::vector<Vector3> waypoints;      // Path: world points after the start point
  PathType pathType = PathType::Linear;
  float strength = 1;     // ShakePosition: largest offset, world units
  int vibrato = 10;       // ShakePosition: direction changes per second
  float randomness = 90;  // ShakePosition: degrees a new direction may turn, 0..180
  bool fadeOut = true;    // ShakePosition: offsets shrink to 0 towards the end
};

class TweenManager : public FrameStep {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // May be null: hosts and tests make one beside the engine.
  static TweenManager* Current();
  // Throws std::logic_error naming `caller` when none exists.
  static TweenManager& Require(std::string_view caller);

  // Validates and adds; throws std::invalid_argument naming the kind, the object and the fault
  // (negative or non-finite duration, missing target or widget, empty path).
  int Add(TweenSetup setup);

  // Settings of a tween that has not finished. The delay counts from now when set before the
  // tween started; later it only applies to a Restart.
  void SetEase(int handle, Ease ease);
  void SetDelay(int handle, float seconds);
  void SetRealTime(int handle, bool realTime);
  void SetOnComplete(int handle, std::function<void()> action);
  // Ties a Value tween to an object: it dies with it.
  void SetTarget(int handle, GameObject* target);
  // Kept tweens stay after completing (Completed state) so Restart can replay them.
  void SetKeep(int handle, bool keep);

  // Stops without running the completion.
  void Kill(int handle);
  // Jumps to the end value and runs the completion now (a kept tween stays, Completed).
  void Complete(int handle);
  void Pause(int handle);
  // Resumes a paused tween; a completed one stays completed (use Restart).
  void Play(int handle);
  // Back to the captured start value (not the current one) and playing, delay included.
  void Restart(int handle);

  // True while the handle names a tween that can still change something: waiting, playing,
  // paused, or kept after completing.
  bool IsActive(int handle) const;
  TweenState StateOf(int handle) const;
  // Tweens that are waiting, playing or paused.
  size_t runningCount() const;

  void Step() override;
  void OnObjectDestroyed(GameObject* go) override;

 private:
  struct Record;
  struct Extra;
  using ValueStep = std::function<void(float)>;

  Record* Find(int handle, Extra** extra = nullptr, ValueStep** onValue = nullptr);
  const Record* Find(int handle) const;
  void Advance(Record& r, Extra& x, ValueStep& onValue, float dt);
  // A step of a tween in a lane, between its start and its end; false, with nothing changed,
  // when this one is not such a step and Advance must take it.
  static bool PlainStep(Record& r, ValueStep& onValue, float dt);
  // Captures the start value; false when the widget is gone.
  bool Begin(Record& r, Extra& x);
  // Applies the share `e` of the way (already eased); false when the widget is gone.
  bool Apply(Record& r, Extra& x, ValueStep& onValue, float e);
  // Apply for the transform kinds (Record::plainMove()).
  static void MoveTarget(const Record& r, float e);
  void Finish(Record& r, Extra& x);
  void MarkDead(Record& r);
  // Sets Record::lane from run, paused, delayLeft and the kind; called after each change to them.
  static void Relane(Record& r);
  void MergeIncoming();
  void ReleaseAndCompact();

  Engine& engine_;
  uint64_t generation_;
  // Sorted by handle (handles only grow and removal keeps order), so lookups bisect.
  // Warning: records_, extras_ and onValues_ (one element each per tween, in the same order)
  // never grow while a callback of ours runs (new tweens wait in incoming*_ until busy_ is back
  // to 0): the callback itself lives in extras_ or onValues_.
  std::vector<Record> records_;
  std::vector<Extra> extras_;
  // Apart from the extras so that stepping 10,000 values walks 32 bytes of callback each, not
  // the whole extra; empty for every other kind.
  std::vector<ValueStep> onValues_;
  std::vector<Record> incomingRecords_;
  std::vector<Extra> incomingExtras_;
  std::vector<ValueStep> incomingOnValues_;
  std::vector<int> dead_;  // handles whose extras are freed at the end of the next Step
  size_t deadInRecords_ = 0;
  int busy_ = 0;  // depth of Step, Complete and Restart calls under way
};

}  // namespace kg
