#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>

namespace kg {

namespace {
// Float frame times summed in double drift by far less than this; it keeps a 2.5 s wait from
// slipping a frame because 150 steps of 1/60 sum to 2.4999999999999996.
constexpr double kTimeEpsilon = 1e-7;

// Sets the resume origin for one resume and puts the previous one back after it.
class OriginScope {
 public:
  explicit OriginScope(ResumeOrigin origin) : saved_(CurrentResumeOrigin()) {
    CurrentResumeOrigin() = origin;
  }
  ~OriginScope() { CurrentResumeOrigin() = saved_; }
  OriginScope(const OriginScope&) = delete;
  OriginScope& operator=(const OriginScope&) = delete;

 private:
  ResumeOrigin saved_;
};

ResumeOrigin OriginOf(const RoutineWait& w) {
  if (w.kind == WaitKind::Scaled || w.kind == WaitKind::Realtime) return {w.kind, w.target};
  return {};
}

bool Elapsed(const RoutineWait& w, const TimeState& t) {
  // Never in the frame that began the wait, whatever its length.
  if (t.frameCount <= w.startFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Scaled:
      return t.time + kTimeEpsilon >= w.target;
    case WaitKind::Realtime:
      return t.unscaledTime + kTimeEpsilon >= w.target;
    case WaitKind::Until:
      return w.until && w.until();
  }
  return false;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
  entries_.clear();
  ended_ = 0;
}

void RoutineScheduler::End(Entry& e, RoutineState how) {
  if (e.state != RoutineState::Running) return;
  e.state = how;
  ++ended_;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  Routine::Handle h = routine.Release();
  const uint64_t id = ++nextId_;
  entries_.push_back({id, owner, h});
  const size_t index = entries_.size() - 1;
  // Runs to the first co_await now. It may start other routines (appending) but compaction
  // never happens inside a resume, so `index` stays valid.
  // Inside another routine's resume it counts its waits from the same due moment as that one:
  // a flight started with a payout lands with the payout that follows.
  h.resume();
  if (h.done()) {
    End(entries_[index], RoutineState::Finished);
    if (auto err = h.promise().error) std::rethrow_exception(err);
    return {};
  }
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // Ids only grow and compaction keeps order, so the entry is found by bisection.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                             [](const Entry& e, uint64_t id) { return e.id < id; });
  if (it != entries_.end() && it->id == handle.id) End(*it, RoutineState::Stopped);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  if (entries_.size() == ended_) return;
  for (Entry& e : entries_)
    if (e.owner == owner) End(e, RoutineState::Stopped);
}

size_t RoutineScheduler::count() const {
  return entries_.size() - ended_;
}

void RoutineScheduler::Run(const TimeState& time) {
  // Only the routines that existed when the step began; ones started now wait for next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].state != RoutineState::Running) continue;
    Routine::Handle h = entries_[i].handle;
    if (!Elapsed(h.promise().wait, time)) continue;
    // The wait's test (waitUntil) may have stopped this very routine.
    if (entries_[i].state != RoutineState::Running) continue;
    {
      OriginScope origin(OriginOf(h.promise().wait));
      h.resume();
    }
    if (h.done()) {
      End(entries_[i], RoutineState::Finished);
      if (auto err = h.promise().error) std::rethrow_exception(err);
    }
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (ended_ == 0) return;
  for (Entry& e : entries_)
    if (e.state != RoutineState::Running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(entries_, [](const Entry& e) { return e.state != RoutineState::Running; });
  ended_ = 0;
}

}  // namespace kg
