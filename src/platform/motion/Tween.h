#pragma once
// The tween factories game code calls. Each makes one tween on the running TweenManager (see
// TweenManager.h for when tweens start, move and complete) and returns its handle for chaining:
//
//   kg::Tween::LocalMove(go, {x, y, z}, 0.5f).SetEase(kg::Ease::Linear).Id();
//
// Defaults: easing kDefaultEase, no delay, scaled time, no completion. Start values are taken
// from the target when the tween starts moving, not when it is made. Every factory throws
// std::invalid_argument for a null target or widget and for a negative or non-finite
// duration, and std::logic_error when no TweenManager exists.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/motion/TweenHandle.h"
#include "platform/motion/TweenManager.h"

namespace kg {

class GameObject;
class Graphic;
class Image;
class Outline;
class Text;

class Tween {
 public:
  static TweenHandle Move(GameObject* target, Vector3 worldPosition, float duration);
  static TweenHandle MoveX(GameObject* target, float worldX, float duration);
  static TweenHandle MoveY(GameObject* target, float worldY, float duration);
  static TweenHandle LocalMove(GameObject* target, Vector3 localPosition, float duration);
  static TweenHandle LocalMoveX(GameObject* target, float localX, float duration);
  static TweenHandle LocalMoveY(GameObject* target, float localY, float duration);
  // Euler angles in degrees, each angle on its own: 0 to 360 is a full turn, not none.
  static TweenHandle Rotate(GameObject* target, Vector3 worldEuler, float duration);
  static TweenHandle LocalRotate(GameObject* target, Vector3 localEuler, float duration);
  static TweenHandle Scale(GameObject* target, Vector3 localScale, float duration);
  // Shakes the world position around where it was when the shake started and ends there.
  // `strength` world units at most; `vibrato` direction changes per second; `randomness`
  // degrees (0..180) a new direction may turn from straight back. Draws from kg::Random.
  static TweenHandle ShakePosition(GameObject* target, float duration, float strength,
                                   int vibrato = 10, float randomness = 90, bool fadeOut = true);
  // Image or Text colour.
  static TweenHandle GraphicColor(Graphic* graphic, Color to, float duration);
  static TweenHandle OutlineColor(Outline* outline, Color to, float duration);
  static TweenHandle FillAmount(Image* image, float to, float duration);
  // Shows the first letters of `text`, more each step, until all of it shows (see
  // TweenText.h for what a letter is). What the Text showed before is replaced at the start.
  static TweenHandle TextReveal(Text* text, std::string to, float duration, bool richText = true);
  // A number from `from` to `to`, handed to `onStep` on every step (the last one gets `to`).
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onStep);
  // Moves the world position from where it is when the tween starts through `waypoints`, at
  // an even speed along the path. The tween is kept after it completes, so Restart replays it
  // from that first start; Kill it to let it go.
  static TweenHandle Path(GameObject* target, std::vector<Vector3> waypoints, float duration,
                          PathType type = PathType::Linear);

  // Conveniences over TweenManager::Current(); with no manager they do nothing.
  static void Kill(int handle);
  static void Complete(int handle);
  static void Pause(int handle);
  static void Play(int handle);
  static void Restart(int handle);
  static bool IsActive(int handle);
};

}  // namespace kg
