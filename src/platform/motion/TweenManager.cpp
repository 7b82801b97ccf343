#include "platform/motion/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/motion/TweenRecords.h"
#include "platform/motion/TweenText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace kg {

namespace {

TweenManager* gCurrent = nullptr;
// Process-wide, so a handle kept across an engine or manager restart can never name a new tween.
int gLastHandle = 0;

// Float sums of frame times fall just short of round durations (30 steps of 1/60 make
// 0.49999997): without this slack a 0.5 s tween would take a 31st frame.
constexpr float kTimeSlack = 1e-5f;

bool IsWidgetKind(TweenKind k) {
  return k == TweenKind::GraphicColor || k == TweenKind::OutlineColor ||
         k == TweenKind::FillAmount || k == TweenKind::TextReveal;
}

// Evaluate, with the curves most moves use written where the step loop can inline them: the
// same expressions as Evaluate's, so a tween reads the same whichever path stepped it.
inline float EaseShare(Ease ease, float t) {
  if (!(t > 0)) return 0;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    default:
      return Evaluate(ease, t);
  }
}

bool IsTransformKind(TweenKind k) {
  switch (k) {
    case TweenKind::Position:
    case TweenKind::PositionX:
    case TweenKind::PositionY:
    case TweenKind::LocalPosition:
    case TweenKind::LocalPositionX:
    case TweenKind::LocalPositionY:
    case TweenKind::Rotation:
    case TweenKind::LocalRotation:
    case TweenKind::LocalScale:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string_view TweenKindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Position:
      return "Move";
    case TweenKind::PositionX:
      return "MoveX";
    case TweenKind::PositionY:
      return "MoveY";
    case TweenKind::LocalPosition:
      return "LocalMove";
    case TweenKind::LocalPositionX:
      return "LocalMoveX";
    case TweenKind::LocalPositionY:
      return "LocalMoveY";
    case TweenKind::Rotation:
      return "Rotate";
    case TweenKind::LocalRotation:
      return "LocalRotate";
    case TweenKind::LocalScale:
      return "Scale";
    case TweenKind::ShakePosition:
      return "ShakePosition";
    case TweenKind::GraphicColor:
      return "GraphicColor";
    case TweenKind::OutlineColor:
      return "OutlineColor";
    case TweenKind::FillAmount:
      return "FillAmount";
    case TweenKind::TextReveal:
      return "TextReveal";
    case TweenKind::Value:
      return "Value";
    case TweenKind::Path:
      return "Path";
  }
  return "?";
}

// Defers the merge of tweens made by callbacks until no callback of this manager is running.
class TweenManagerBusy {
 public:
  TweenManagerBusy(int& depth, std::function<void()> onLast) : depth_(depth), onLast_(onLast) {
    ++depth_;
  }
  ~TweenManagerBusy() {
    if (--depth_ == 0) onLast_();
  }

 private:
  int& depth_;
  std::function<void()> onLast_;
};

TweenManager::TweenManager(Engine& engine) : engine_(engine), generation_(Engine::Generation()) {
  if (gCurrent)
    throw std::logic_error("a TweenManager already exists; destroy it before making another");
  engine_.AddStep(StepPhase::Tweens, this);
  gCurrent = this;
}

TweenManager::~TweenManager() {
  // The engine may already be gone (a host that tears down in the wrong order).
  if (Engine::CurrentOrNull() == &engine_ && Engine::Generation() == generation_)
    engine_.RemoveStep(this);
  if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() {
  return gCurrent;
}

TweenManager& TweenManager::Require(std::string_view caller) {
  if (!gCurrent)
    throw std::logic_error(std::string(caller) +
                           ": no TweenManager exists (make a kg::TweenManager beside the engine)");
  return *gCurrent;
}

int TweenManager::Add(TweenSetup setup) {
  // Made only for a message: starting a tween allocates nothing beyond its own records.
  auto where = [&setup] {
    return "Tween " + std::string(TweenKindName(setup.kind)) + " on '" +
           (setup.target ? setup.target->Path() : std::string("no object")) + "'";
  };
  if (!std::isfinite(setup.duration) || setup.duration < 0)
    throw std::invalid_argument(where() + ": duration " + std::to_string(setup.duration) +
                                " is not a number of seconds >= 0");
  if (IsWidgetKind(setup.kind) && !setup.widget)
    throw std::invalid_argument(where() + ": the widget is null");
  if (!setup.target && setup.kind != TweenKind::Value)
    throw std::invalid_argument(where() + ": the target object is null");
  if (IsWidgetKind(setup.kind)) {
    const bool typeOk =
        setup.kind == TweenKind::GraphicColor   ? dynamic_cast<Graphic*>(setup.widget) != nullptr
        : setup.kind == TweenKind::OutlineColor ? dynamic_cast<Outline*>(setup.widget) != nullptr
        : setup.kind == TweenKind::FillAmount   ? dynamic_cast<Image*>(setup.widget) != nullptr
                                                : dynamic_cast<Text*>(setup.widget) != nullptr;
    if (!typeOk || setup.widget->gameObject() != setup.target)
      throw std::invalid_argument(where() + ": needs a widget of its kind on the target object");
  }
  if (setup.kind == TweenKind::Path && setup.waypoints.empty())
    throw std::invalid_argument(where() + ": a path needs at least one waypoint");
  if (setup.kind == TweenKind::ShakePosition &&
      (!std::isfinite(setup.strength) || !std::isfinite(setup.randomness) || setup.vibrato < 0))
    throw std::invalid_argument(where() +
                                ": shake strength and randomness must be finite and "
                                "vibrato >= 0");
  if (gLastHandle == INT_MAX) throw std::logic_error("tween handles are used up");

  Record r;
  r.id = ++gLastHandle;
  r.kind = setup.kind;
  r.target = setup.target;
  r.widget = setup.widget;
  r.duration = setup.duration;
  r.plainMove = IsTransformKind(setup.kind) && !setup.widget;
  const Vector3 v = setup.to3;
  const Color c = setup.toColor;
  switch (setup.kind) {
    case TweenKind::GraphicColor:
    case TweenKind::OutlineColor:
      r.to[0] = c.r, r.to[1] = c.g, r.to[2] = c.b, r.to[3] = c.a;
      break;
    case TweenKind::PositionX:
    case TweenKind::PositionY:
    case TweenKind::LocalPositionX:
    case TweenKind::LocalPositionY:
    case TweenKind::FillAmount:
      r.to[0] = setup.to;
      break;
    case TweenKind::Value:
      r.from[0] = setup.from;
      r.to[0] = setup.to;
      break;
    default:
      r.to[0] = v.x, r.to[1] = v.y, r.to[2] = v.z;
      break;
  }

  Extra x;
  x.onValue = std::move(setup.onValue);
  x.text = std::move(setup.text);
  x.richText = setup.richText;
  x.waypoints = std::move(setup.waypoints);
  x.pathType = setup.pathType;
  x.vibrato = setup.vibrato;
  x.shake.strength = setup.strength;
  x.shake.randomness = setup.randomness;
  x.shake.fadeOut = setup.fadeOut;

  if (busy_ > 0) {
    incomingRecords_.push_back(r);
    incomingExtras_.push_back(std::move(x));
  } else {
    records_.push_back(r);
    extras_.push_back(std::move(x));
  }
  return r.id;
}

TweenManager::Record* TweenManager::Find(int handle, Extra** extra) {
  if (handle <= 0) return nullptr;
  auto look = [&](std::vector<Record>& rs, std::vector<Extra>& xs) -> Record* {
    auto it = std::lower_bound(rs.begin(), rs.end(), handle,
                               [](const Record& r, int h) { return r.id < h; });
    if (it == rs.end() || it->id != handle || it->run == Record::Run::Dead) return nullptr;
    if (extra) *extra = &xs[static_cast<size_t>(it - rs.begin())];
    return &*it;
  };
  if (Record* r = look(records_, extras_)) return r;
  return look(incomingRecords_, incomingExtras_);
}

const TweenManager::Record* TweenManager::Find(int handle) const {
  return const_cast<TweenManager*>(this)->Find(handle, nullptr);
}

void TweenManager::SetEase(int handle, Ease ease) {
  if (Record* r = Find(handle)) r->ease = ease;
}

void TweenManager::SetDelay(int handle, float seconds) {
  Record* r = Find(handle);
  if (!r) return;
  if (!std::isfinite(seconds) || seconds < 0)
    throw std::invalid_argument("Tween " + std::string(TweenKindName(r->kind)) + ": delay " +
                                std::to_string(seconds) + " is not a number of seconds >= 0");
  r->delay = seconds;
  if (r->run == Record::Run::Waiting) r->delayLeft = seconds;
}

void TweenManager::SetRealTime(int handle, bool realTime) {
  if (Record* r = Find(handle)) r->realTime = realTime;
}

void TweenManager::SetOnComplete(int handle, std::function<void()> action) {
  Extra* x = nullptr;
  if (Find(handle, &x)) x->onComplete = std::move(action);
}

void TweenManager::SetTarget(int handle, GameObject* target) {
  Record* r = Find(handle);
  if (!r) return;
  if (r->kind != TweenKind::Value)
    throw std::invalid_argument("Tween " + std::string(TweenKindName(r->kind)) +
                                ": only a Value tween takes another target");
  r->target = target;
}

void TweenManager::SetKeep(int handle, bool keep) {
  if (Record* r = Find(handle)) r->keep = keep;
}

void TweenManager::MarkDead(Record& r) {
  if (r.run == Record::Run::Dead) return;
  r.run = Record::Run::Dead;
  // The extras (and whatever the callbacks captured) are freed in the next Step, never here:
  // the callback that asked for the kill may be the one running.
  dead_.push_back(r.id);
}

void TweenManager::Kill(int handle) {
  if (Record* r = Find(handle)) MarkDead(*r);
}

void TweenManager::Complete(int handle) {
  Extra* x = nullptr;
  Record* r = Find(handle, &x);
  if (!r || r->run == Record::Run::Completed) return;
  TweenManagerBusy busy(busy_, [this] { MergeIncoming(); });
  if (r->run == Record::Run::Waiting) {
    if (!Begin(*r, *x)) return MarkDead(*r);
    r->run = Record::Run::Playing;
  }
  ++r->epoch;
  const uint16_t epoch = r->epoch;
  r->delayLeft = 0;
  r->elapsed = r->duration;
  if (!Apply(*r, *x, 1)) return MarkDead(*r);
  if (r->epoch == epoch && r->run == Record::Run::Playing) Finish(*r, *x);
}

void TweenManager::Pause(int handle) {
  if (Record* r = Find(handle); r && r->run != Record::Run::Completed) r->paused = true;
}

void TweenManager::Play(int handle) {
  if (Record* r = Find(handle)) r->paused = false;
}

void TweenManager::Restart(int handle) {
  Extra* x = nullptr;
  Record* r = Find(handle, &x);
  if (!r) return;
  ++r->epoch;
  if (r->run == Record::Run::Completed) r->run = Record::Run::Playing;
  r->paused = false;
  r->elapsed = 0;
  r->delayLeft = r->delay;
  if (r->run == Record::Run::Waiting) return;
  TweenManagerBusy busy(busy_, [this] { MergeIncoming(); });
  if (r->kind == TweenKind::ShakePosition) ResetShake(x->shake, x->vibrato, r->duration);
  if (!Apply(*r, *x, 0)) MarkDead(*r);
}

TweenState TweenManager::StateOf(int handle) const {
  const Record* r = Find(handle);
  if (!r) return TweenState::None;
  if (r->run == Record::Run::Completed) return TweenState::Completed;
  if (r->paused) return TweenState::Paused;
  return r->run == Record::Run::Playing ? TweenState::Playing : TweenState::Waiting;
}

bool TweenManager::IsActive(int handle) const {
  return StateOf(handle) != TweenState::None;
}

size_t TweenManager::runningCount() const {
  size_t n = 0;
  for (auto* rs : {&records_, &incomingRecords_})
    for (const Record& r : *rs) n += r.run == Record::Run::Waiting || r.run == Record::Run::Playing;
  return n;
}

void TweenManager::Step() {
  MergeIncoming();  // left over if a callback threw out of the last step
  const TimeState& ts = engine_.time();
  {
    TweenManagerBusy busy(busy_, [] {});
    const float scaled = ts.deltaTime, unscaled = ts.unscaledDeltaTime;
    // Stops at the record that was last when the step began: records_ cannot grow meanwhile.
    for (size_t i = 0, n = records_.size(); i < n; ++i) {
      Record& r = records_[i];
      if (r.paused || (r.run != Record::Run::Waiting && r.run != Record::Run::Playing)) continue;
      const float dt = r.realTime ? unscaled : scaled;
      // Most steps of a move or a value lie between its start and its end, where Advance only
      // applies the eased share: done here without its branches and calls. A value's callback
      // may kill, pause or restart its tween; nothing of r is touched after it.
      if ((r.plainMove || r.kind == TweenKind::Value) && r.run == Record::Run::Playing &&
          r.delayLeft <= 0) {
        const float elapsed = r.elapsed + dt;
        if (elapsed + kTimeSlack < r.duration) {
          r.elapsed = elapsed;
          // elapsed is below the duration here, so the share is below 1.
          const float e = EaseShare(r.ease, elapsed / r.duration);
          if (r.plainMove) {
            MoveTarget(r, e);
          } else if (const auto& onValue = extras_[i].onValue) {
            float v[4];
            LerpShare(r.from, r.to, e, v);
            onValue(v[0]);
          }
          continue;
        }
      }
      Advance(r, extras_[i], dt);
    }
  }
  MergeIncoming();
  ReleaseAndCompact();
}

void TweenManager::Advance(Record& r, Extra& x, float dt) {
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > kTimeSlack) return;
    dt = std::max(0.0f, -r.delayLeft);  // the part of this frame after the delay ran out
    r.delayLeft = 0;
  }
  if (r.run == Record::Run::Waiting) {
    if (!Begin(r, x)) return MarkDead(r);
    r.run = Record::Run::Playing;
  }
  r.elapsed += dt;
  const bool end = r.elapsed + kTimeSlack >= r.duration;
  const uint16_t epoch = r.epoch;
  if (!Apply(r, x, end ? 1.0f : Evaluate(r.ease, r.elapsed / r.duration))) return MarkDead(r);
  // A per-step callback may have killed, paused, restarted or completed this tween.
  if (end && r.epoch == epoch && r.run == Record::Run::Playing && !r.paused) Finish(r, x);
}

void TweenManager::Finish(Record& r, Extra& x) {
  r.run = Record::Run::Completed;
  std::function<void()> action = r.keep ? x.onComplete : std::move(x.onComplete);
  if (!r.keep) MarkDead(r);
  // Nothing of r or x is touched after this: the action may kill, restart or make tweens.
  if (action) action();
}

void TweenManager::MergeIncoming() {
  if (busy_ > 0 || incomingRecords_.empty()) return;
  // Handles only grow, so appending keeps records_ sorted.
  records_.insert(records_.end(), incomingRecords_.begin(), incomingRecords_.end());
  std::move(incomingExtras_.begin(), incomingExtras_.end(), std::back_inserter(extras_));
  incomingRecords_.clear();
  incomingExtras_.clear();
}

void TweenManager::ReleaseAndCompact() {
  if (dead_.empty()) return;
  for (int id : dead_) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const Record& r, int h) { return r.id < h; });
    if (it != records_.end() && it->id == id)
      extras_[static_cast<size_t>(it - records_.begin())] = Extra{};
  }
  deadInRecords_ += dead_.size();
  dead_.clear();
  // Removal shifts every later record; batching it keeps a frame where a few tweens end cheap
  // when thousands run.
  if (deadInRecords_ < 32 && deadInRecords_ * 4 < records_.size()) return;
  size_t w = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (records_[i].run == Record::Run::Dead) continue;
    if (w != i) {
      records_[w] = records_[i];
      extras_[w] = std::move(extras_[i]);
    }
    ++w;
  }
  records_.resize(w);
  extras_.resize(w);
  deadInRecords_ = 0;
}

void TweenManager::OnObjectDestroyed(GameObject* go) {
  for (auto* rs : {&records_, &incomingRecords_})
    for (Record& r : *rs)
      if (r.target == go) MarkDead(r);
}

}  // namespace kg
