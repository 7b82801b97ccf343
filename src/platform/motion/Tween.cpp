/*
 * Turns each factory call into a filled TweenSetup and hands it to the running TweenManager, which
 * validates it, stores it and issues the int handle. Nothing moves here: the manager's Step does
 * the stepping, so a returned handle can still be given ease, delay or a callback first. No state
 * is held in this layer; the handle-based controls look the manager up again on every call.
 */
#include "platform/motion/Tween.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace kg {

namespace {

// Require throws when no manager exists, so execution reaches Add only with a live one. Argument
// checks are left to Add, whose exceptions pass straight through to the factory's caller.
TweenHandle Make(TweenSetup setup) {
  TweenManager* m = TweenManager::Current();
  // The caller's name is put together only for the error: starting a tween allocates nothing.
  if (!m) m = &TweenManager::Require("Tween " + std::string(TweenKindName(setup.kind)));
  return {m, m->Add(std::move(setup))};
}

// A duration of 0 is accepted: the tween lands on `to` in its first step after any delay.
TweenHandle Vector(TweenKind kind, GameObject* target, Vector3 to, float duration) {
  TweenSetup s;
  s.kind = kind;
  s.target = target;
  s.to3 = to;
  s.duration = duration;
  return Make(std::move(s));
}

// Transform kinds must pass a null `widget`: Add gives them their fast stepping lane only then.
TweenHandle Scalar(TweenKind kind, GameObject* target, Component* widget, float to,
                   float duration) {
  TweenSetup s;
  s.kind = kind;
  s.target = target;
  s.widget = widget;
  s.to = to;
  s.duration = duration;
  return Make(std::move(s));
}

TweenHandle Colour(TweenKind kind, Component* widget, Color to, float duration) {
  TweenSetup s;
  s.kind = kind;
  s.widget = widget;
  // Add rejects a widget whose object differs from the target, and the target is also what ends
  // the tween when that object is destroyed. A null widget gets through to Add, which throws for
  // it.
  s.target = widget ? widget->gameObject() : nullptr;
  s.toColor = to;
  s.duration = duration;
  return Make(std::move(s));
}

}  // namespace

TweenHandle Tween::Move(GameObject* target, Vector3 worldPosition, float duration) {
  return Vector(TweenKind::Position, target, worldPosition, duration);
}
TweenHandle Tween::MoveX(GameObject* target, float worldX, float duration) {
  return Scalar(TweenKind::PositionX, target, nullptr, worldX, duration);
}
TweenHandle Tween::MoveY(GameObject* target, float worldY, float duration) {
  return Scalar(TweenKind::PositionY, target, nullptr, worldY, duration);
}
TweenHandle Tween::LocalMove(GameObject* target, Vector3 localPosition, float duration) {
  return Vector(TweenKind::LocalPosition, target, localPosition, duration);
}
TweenHandle Tween::LocalMoveX(GameObject* target, float localX, float duration) {
  return Scalar(TweenKind::LocalPositionX, target, nullptr, localX, duration);
}
TweenHandle Tween::LocalMoveY(GameObject* target, float localY, float duration) {
  return Scalar(TweenKind::LocalPositionY, target, nullptr, localY, duration);
}
TweenHandle Tween::Rotate(GameObject* target, Vector3 worldEuler, float duration) {
  return Vector(TweenKind::Rotation, target, worldEuler, duration);
}
TweenHandle Tween::LocalRotate(GameObject* target, Vector3 localEuler, float duration) {
  return Vector(TweenKind::LocalRotation, target, localEuler, duration);
}
TweenHandle Tween::Scale(GameObject* target, Vector3 localScale, float duration) {
  return Vector(TweenKind::LocalScale, target, localScale, duration);
}

TweenHandle Tween::ShakePosition(GameObject* target, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
  TweenSetup s;
  s.kind = TweenKind::ShakePosition;
  s.target = target;
  s.duration = duration;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.fadeOut = fadeOut;
  return Make(std::move(s));
}

TweenHandle Tween::GraphicColor(Graphic* graphic, Color to, float duration) {
  return Colour(TweenKind::GraphicColor, graphic, to, duration);
}
TweenHandle Tween::OutlineColor(Outline* outline, Color to, float duration) {
  return Colour(TweenKind::OutlineColor, outline, to, duration);
}
TweenHandle Tween::FillAmount(Image* image, float to, float duration) {
  return Scalar(TweenKind::FillAmount, image ? image->gameObject() : nullptr, image, to, duration);
}

TweenHandle Tween::TextReveal(Text* text, std::string to, float duration, bool richText) {
  TweenSetup s;
  s.kind = TweenKind::TextReveal;
  s.widget = text;
  s.target = text ? text->gameObject() : nullptr;
  s.text = std::move(to);
  s.richText = richText;
  s.duration = duration;
  return Make(std::move(s));
}

// The one kind Add accepts without a target, so no object's destruction ends it unless SetTarget
// names one. With the default ease, 0 to 10 hands `onStep` 7.5 at half time: 1 - 0.5 * 0.5 = 0.75.
TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onStep) {
  TweenSetup s;
  s.kind = TweenKind::Value;
  s.from = from;
  s.to = to;
  s.duration = duration;
  s.onValue = std::move(onStep);
  return Make(std::move(s));
}

TweenHandle Tween::Path(GameObject* target, std::vector<Vector3> waypoints, float duration,
                        PathType type) {
  TweenSetup s;
  s.kind = TweenKind::Path;
  s.target = target;
  s.waypoints = std::move(waypoints);
  s.pathType = type;
  s.duration = duration;
  TweenHandle h = Make(std::move(s));
  // Current() cannot be null here, since Make would have thrown. Keep must be set before the tween
  // finishes, or Finish marks it dead and Restart no longer finds it.
  TweenManager::Current()->SetKeep(h.Id(), true);
  return h;
}

void Tween::Kill(int handle) {
  if (auto* m = TweenManager::Current()) m->Kill(handle);
}
// Applies the end value and runs the completion callback inside this call, even for a paused or
// still delayed tween.
void Tween::Complete(int handle) {
  if (auto* m = TweenManager::Current()) m->Complete(handle);
}
void Tween::Pause(int handle) {
  if (auto* m = TweenManager::Current()) m->Pause(handle);
}
void Tween::Play(int handle) {
  if (auto* m = TweenManager::Current()) m->Play(handle);
}
// Also unpauses and brings the full delay back. A tween that had already begun jumps to its start
// value at once.
void Tween::Restart(int handle) {
  if (auto* m = TweenManager::Current()) m->Restart(handle);
}
// True for paused and waiting tweens too, and for a completed Path until it is killed.
bool Tween::IsActive(int handle) {
  auto* m = TweenManager::Current();
  return m && m->IsActive(handle);
}

}  // namespace kg
