#pragma once
// The records the TweenManager keeps for each tween; shared by its two source files (the
// bookkeeping in TweenManager.cpp, the per-kind start and apply in TweenManagerKinds.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/TweenManager.h"

namespace kg {

// The hot part of a tween, read every step. Plain data: 10,000 of these are stepped per frame.
struct TweenManager::Record {
  enum class Run : uint8_t { Waiting, Playing, Completed, Dead };
  int id = 0;
  TweenKind kind = TweenKind::Value;
  Ease ease = kDefaultEase;
  bool realTime = false;
  // Waiting until the start value is captured, then Playing, then Completed (kept tweens stay
  // so) or Dead (killed or finished; removed at a later compaction). Dead is final.
  Run run = Run::Waiting;
  bool paused = false;  // holds a waiting or playing tween where it is
  bool keep = false;
  uint16_t epoch = 0;  // bumped by Restart and Complete, so a step knows it was overtaken
  int shown = -1;      // TextReveal: code points on screen now
  GameObject* target = nullptr;
  Component* widget = nullptr;
  float duration = 0;
  float delay = 0;
  float delayLeft = 0;
  float elapsed = 0;
  float from[4] = {};
  float to[4] = {};
};

// The cold part: callbacks and the data of the rarer kinds, touched only by those kinds.
struct TweenManager::Extra {
  std::function<void()> onComplete;
  std::function<void(float)> onValue;
  std::string text;
  int textCount = 0;
  bool richText = false;
  std::vector<Vector3> waypoints;
  PathType pathType = PathType::Linear;
  PathSamples path;  // made when the path starts, from where the target is then
  int vibrato = 0;
  ShakeLegs shake;
};

}  // namespace kg
