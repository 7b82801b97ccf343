#pragma once
// The records the TweenManager keeps for each tween; shared by its two source files (the
// bookkeeping in TweenManager.cpp, the per-kind start and apply in TweenManagerKinds.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"

namespace kg {

// The hot part of a tween, read every step: one cache line each, since 10,000 of these are
// stepped per frame. What the ordinary step of a playing tween reads comes first.
struct alignas(64) TweenManager::Record {
  enum class Run : uint8_t { Waiting, Playing, Completed, Dead };
  // How the next step treats the tween. Not General only while the tween plays between its
  // start and its end with nothing else to watch (not paused, no delay left, and a kind whose
  // steps there only apply the eased share: a transform kind without a widget, or a value with
  // its callback); then a step is that share applied, in one branch of the step loop. Every
  // change to run, paused or delayLeft calls Relane, which keeps it so.
  enum class Lane : uint8_t { General, LocalMove, Move, Value };
  Lane lane = Lane::General;
  Lane playingLane = Lane::General;  // the lane while playing so; fixed by the kind at Add
  bool realTime = false;
  TweenKind kind = TweenKind::Value;
  // Waiting until the start value is captured, then Playing, then Completed (kept tweens stay
  // so) or Dead (killed or finished; removed at a later compaction). Dead is final.
  Run run = Run::Waiting;
  bool paused = false;  // holds a waiting or playing tween where it is
  uint8_t easeIndex = static_cast<uint8_t>(kDefaultEase);  // an Ease, in a byte
  float elapsed = 0;
  float duration = 0;
  GameObject* target = nullptr;
  float from[4] = {};
  float to[4] = {};
  int id = 0;
  float delayLeft = 0;

  Ease ease() const { return static_cast<Ease>(easeIndex); }
  // A transform kind without a widget: between its start and its end a step only moves the
  // target, with no callback.
  bool plainMove() const { return playingLane == Lane::LocalMove || playingLane == Lane::Move; }
};
static_assert(kEaseCount <= 256, "an Ease fits Record::easeIndex");

// The cold part: callbacks and the data of the rarer kinds and of the rarer settings.
struct TweenManager::Extra {
  std::function<void()> onComplete;
  Component* widget = nullptr;
  float delay = 0;
  uint16_t epoch = 0;  // bumped by Restart and Complete, so a step knows it was overtaken
  bool keep = false;
  int shown = -1;  // TextReveal: code points on screen now
  std::string text;
  int textCount = 0;
  bool richText = false;
  std::vector<Vector3> waypoints;
  PathType pathType = PathType::Linear;
  PathSamples path;  // made when the path starts, from where the target is then
  int vibrato = 0;
  ShakeLegs shake;
};

// One component of the share `e` of the way from `from` to `to`, short of the end.
inline float Lerp(float from, float to, float e) {
  return from + (to - from) * e;
}

// The share `e` of the way from `from` to `to`, each component.
inline void LerpShare(const float (&from)[4], const float (&to)[4], float e, float (&v)[4]) {
  for (int c = 0; c < 4; ++c) v[c] = Lerp(from[c], to[c], e);
  if (e == 1)  // land exactly on the end value, whatever the float rounding above
    for (int c = 0; c < 4; ++c) v[c] = to[c];
}

// In this header so that the step loop inlines it: it is all most steps of a move do.
inline void TweenManager::MoveTarget(const Record& r, float e) {
  float v[4];
  LerpShare(r.from, r.to, e, v);
  const Vector3 v3{v[0], v[1], v[2]};
  Transform& tr = r.target->transform();
  switch (r.kind) {
    case TweenKind::Position:
      tr.SetPosition(v3);
      break;
    case TweenKind::PositionX: {
      Vector3 p = tr.position();
      p.x = v[0];
      tr.SetPosition(p);
      break;
    }
    case TweenKind::PositionY: {
      Vector3 p = tr.position();
      p.y = v[0];
      tr.SetPosition(p);
      break;
    }
    case TweenKind::LocalPosition:
      tr.SetLocalPosition(v3);
      break;
    case TweenKind::LocalPositionX: {
      Vector3 p = tr.localPosition();
      p.x = v[0];
      tr.SetLocalPosition(p);
      break;
    }
    case TweenKind::LocalPositionY: {
      Vector3 p = tr.localPosition();
      p.y = v[0];
      tr.SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotation:
      tr.SetEulerAngles(v3);
      break;
    case TweenKind::LocalRotation:
      tr.SetLocalEulerAngles(v3);
      break;
    case TweenKind::LocalScale:
      tr.SetLocalScale(v3);
      break;
    default:
      break;
  }
}

}  // namespace kg
