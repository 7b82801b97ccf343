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

// Evaluate for a share of time in 0..1 (below 1), with the curves most moves use written where
// the step loop can inline them: the same expressions as Evaluate's, so a tween reads the same
// whichever path stepped it. The default curve is tested first and alone: it is most tweens'.
inline float EaseShare(Ease ease, float t) {
  if (ease == kDefaultEase) [[likely]]
    return 1 - (1 - t) * (1 - t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    default:
      return Evaluate(ease, t);
  }
}
static_assert(kDefaultEase == Ease::OutQuad, "EaseShare writes out the default curve");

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
  static_assert(sizeof(Record) == 64, "a record is one cache line");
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
  r.duration = setup.duration;
  if (IsTransformKind(setup.kind) && !setup.widget)
    r.playingLane =
        setup.kind == TweenKind::LocalPosition ? Record::Lane::LocalMove : Record::Lane::Move;
  else if (setup.kind == TweenKind::Value && setup.onValue)
    r.playingLane = Record::Lane::Value;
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
  x.widget = setup.widget;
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
    incomingOnValues_.push_back(std::move(setup.onValue));
  } else {
    records_.push_back(r);
    extras_.push_back(std::move(x));
    onValues_.push_back(std::move(setup.onValue));
  }
  return r.id;
}

TweenManager::Record* TweenManager::Find(int handle, Extra** extra, ValueStep** onValue) {
  if (handle <= 0) return nullptr;
  auto look = [&](std::vector<Record>& rs, std::vector<Extra>& xs,
                  std::vector<ValueStep>& vs) -> Record* {
    auto it = std::lower_bound(rs.begin(), rs.end(), handle,
                               [](const Record& r, int h) { return r.id < h; });
    if (it == rs.end() || it->id != handle || it->run == Record::Run::Dead) return nullptr;
    const auto at = static_cast<size_t>(it - rs.begin());
    if (extra) *extra = &xs[at];
    if (onValue) *onValue = &vs[at];
    return &*it;
  };
  if (Record* r = look(records_, extras_, onValues_)) return r;
  return look(incomingRecords_, incomingExtras_, incomingOnValues_);
}

const TweenManager::Record* TweenManager::Find(int handle) const {
  return const_cast<TweenManager*>(this)->Find(handle, nullptr);
}

void TweenManager::SetEase(int handle, Ease ease) {
  if (Record* r = Find(handle)) r->easeIndex = static_cast<uint8_t>(ease);
}

void TweenManager::SetDelay(int handle, float seconds) {
  Extra* x = nullptr;
  Record* r = Find(handle, &x);
  if (!r) return;
  if (!std::isfinite(seconds) || seconds < 0)
    throw std::invalid_argument("Tween " + std::string(TweenKindName(r->kind)) + ": delay " +
                                std::to_string(seconds) + " is not a number of seconds >= 0");
  x->delay = seconds;
  if (r->run == Record::Run::Waiting) r->delayLeft = seconds;
  Relane(*r);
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
  Extra* x = nullptr;
  if (Find(handle, &x)) x->keep = keep;
}

void TweenManager::Relane(Record& r) {
  const bool plain = r.run == Record::Run::Playing && !r.paused && !(r.delayLeft > 0);
  r.lane = plain ? r.playingLane : Record::Lane::General;
}

void TweenManager::MarkDead(Record& r) {
  if (r.run == Record::Run::Dead) return;
  r.run = Record::Run::Dead;
  r.lane = Record::Lane::General;
  // The extras (and whatever the callbacks captured) are freed in the next Step, never here:
  // the callback that asked for the kill may be the one running.
  dead_.push_back(r.id);
}

void TweenManager::Kill(int handle) {
  if (Record* r = Find(handle)) MarkDead(*r);
}

void TweenManager::Complete(int handle) {
  Extra* x = nullptr;
  ValueStep* onValue = nullptr;
  Record* r = Find(handle, &x, &onValue);
  if (!r || r->run == Record::Run::Completed) return;
  TweenManagerBusy busy(busy_, [this] { MergeIncoming(); });
  if (r->run == Record::Run::Waiting) {
    if (!Begin(*r, *x)) return MarkDead(*r);
    r->run = Record::Run::Playing;
  }
  const uint16_t epoch = ++x->epoch;
  r->delayLeft = 0;
  r->elapsed = r->duration;
  Relane(*r);
  if (!Apply(*r, *x, *onValue, 1)) return MarkDead(*r);
  if (x->epoch == epoch && r->run == Record::Run::Playing) Finish(*r, *x);
}

void TweenManager::Pause(int handle) {
  if (Record* r = Find(handle); r && r->run != Record::Run::Completed) {
    r->paused = true;
    Relane(*r);
  }
}

void TweenManager::Play(int handle) {
  if (Record* r = Find(handle)) {
    r->paused = false;
    Relane(*r);
  }
}

void TweenManager::Restart(int handle) {
  Extra* x = nullptr;
  ValueStep* onValue = nullptr;
  Record* r = Find(handle, &x, &onValue);
  if (!r) return;
  ++x->epoch;
  if (r->run == Record::Run::Completed) r->run = Record::Run::Playing;
  r->paused = false;
  r->elapsed = 0;
  r->delayLeft = x->delay;
  Relane(*r);
  if (r->run == Record::Run::Waiting) return;
  TweenManagerBusy busy(busy_, [this] { MergeIncoming(); });
  if (r->kind == TweenKind::ShakePosition) ResetShake(x->shake, x->vibrato, r->duration);
  if (!Apply(*r, *x, *onValue, 0)) MarkDead(*r);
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

inline bool TweenManager::PlainStep(Record& r, ValueStep& onValue, float dt) {
  const float elapsed = r.elapsed + dt;
  if (!(elapsed + kTimeSlack < r.duration)) return false;
  // elapsed is below the duration here, so the share is below 1. One that rounds to 1 all the
  // same is left to Advance, which lands it exactly on the end value.
  const float e = EaseShare(r.ease(), elapsed / r.duration);
  if (e == 1) [[unlikely]]
    return false;
  r.elapsed = elapsed;
  if (r.lane == Record::Lane::Value)
    onValue(Lerp(r.from[0], r.to[0], e));
  else if (r.lane == Record::Lane::LocalMove)
    r.target->transform().SetLocalPosition(
        {Lerp(r.from[0], r.to[0], e), Lerp(r.from[1], r.to[1], e), Lerp(r.from[2], r.to[2], e)});
  else
    MoveTarget(r, e);
  return true;
}

void TweenManager::Step() {
  MergeIncoming();  // left over if a callback threw out of the last step
  const TimeState& ts = engine_.time();
  {
    TweenManagerBusy busy(busy_, [] {});
    const float dts[2] = {ts.deltaTime, ts.unscaledDeltaTime};  // by Record::realTime
    // Stops at the record that was last when the step began: records_ cannot grow meanwhile,
    // so neither vector moves while callbacks run.
    Record* const records = records_.data();
    ValueStep* const onValues = onValues_.data();
    for (size_t i = 0, n = records_.size(); i < n; ++i) {
      Record& r = records[i];
      // Most steps of a move or a value lie between its start and its end, where Advance only
      // applies the eased share: done here without its branches and calls. A value's callback
      // may kill, pause or restart its tween; nothing of r is touched after it.
      if (r.lane != Record::Lane::General) [[likely]] {
        if (PlainStep(r, onValues[i], dts[r.realTime])) [[likely]]
          continue;
      } else if (r.paused || (r.run != Record::Run::Waiting && r.run != Record::Run::Playing)) {
        continue;
      }
      Advance(r, extras_[i], onValues[i], dts[r.realTime]);
      Relane(r);
    }
  }
  MergeIncoming();
  ReleaseAndCompact();
}

void TweenManager::Advance(Record& r, Extra& x, ValueStep& onValue, float dt) {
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
  const uint16_t epoch = x.epoch;
  if (!Apply(r, x, onValue, end ? 1.0f : Evaluate(r.ease(), r.elapsed / r.duration)))
    return MarkDead(r);
  // A per-step callback may have killed, paused, restarted or completed this tween.
  if (end && x.epoch == epoch && r.run == Record::Run::Playing && !r.paused) Finish(r, x);
}

void TweenManager::Finish(Record& r, Extra& x) {
  r.run = Record::Run::Completed;
  r.lane = Record::Lane::General;
  std::function<void()> action = x.keep ? x.onComplete : std::move(x.onComplete);
  if (!x.keep) MarkDead(r);
  // Nothing of r or x is touched after this: the action may kill, restart or make tweens.
  if (action) action();
}

void TweenManager::MergeIncoming() {
  if (busy_ > 0 || incomingRecords_.empty()) return;
  // Handles only grow, so appending keeps records_ sorted.
  records_.insert(records_.end(), incomingRecords_.begin(), incomingRecords_.end());
  std::move(incomingExtras_.begin(), incomingExtras_.end(), std::back_inserter(extras_));
  std::move(incomingOnValues_.begin(), incomingOnValues_.end(), std::back_inserter(onValues_));
  incomingRecords_.clear();
  incomingExtras_.clear();
  incomingOnValues_.clear();
}

void TweenManager::ReleaseAndCompact() {
  if (dead_.empty()) return;
  for (int id : dead_) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const Record& r, int h) { return r.id < h; });
    if (it != records_.end() && it->id == id) {
      const auto at = static_cast<size_t>(it - records_.begin());
      extras_[at] = Extra{};
      onValues_[at] = nullptr;
    }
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
      onValues_[w] = std::move(onValues_[i]);
    }
    ++w;
  }
  records_.resize(w);
  extras_.resize(w);
  onValues_.resize(w);
  deadInRecords_ = 0;
}

void TweenManager::OnObjectDestroyed(GameObject* go) {
  for (auto* rs : {&records_, &incomingRecords_})
    for (Record& r : *rs)
      if (r.target == go) MarkDead(r);
}

}  // namespace kg
