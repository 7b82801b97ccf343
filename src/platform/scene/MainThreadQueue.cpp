/*
 * Holds callbacks until a later engine frame. Post attaches the queue to the current engine and
 * stamps the entry with frame, due time and sequence; Step then splits due entries from waiting
 * ones and runs the due ones in order.
 */
#include "platform/scene/MainThreadQueue.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kg {

namespace {
// Frame times are sums of float-sized steps; a due time hit "exactly" may be a hair short.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

MainThreadQueue::MainThreadQueue(std::string owner) : owner_(std::move(owner)) {}

MainThreadQueue::~MainThreadQueue() {
  if (AttachedToLiveEngine()) engine_->RemoveStep(this);
}

double MainThreadQueue::Now() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time().unscaledTime : 0.0;
}

bool MainThreadQueue::AttachedToLiveEngine() const {
  // The generation is compared as well because a new engine could sit at the address of the old
  // one.
  return engine_ && Engine::CurrentOrNull() == engine_ && Engine::Generation() == generation_;
}

void MainThreadQueue::Attach() {
  if (AttachedToLiveEngine()) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    throw std::logic_error(owner_ +
                           ": no kg::Engine exists, so no frame would ever deliver this "
                           "callback; create the engine before using the service");
  }
  // Entries left here carry frame numbers and due times of another engine's clock.
  entries_.clear();
  engine_ = engine;
  generation_ = Engine::Generation();
  engine_->AddStep(StepPhase::Input, this);
}

void MainThreadQueue::Post(double delaySeconds, std::function<void()> callback) {
  Attach();
  const TimeState& time = engine_->time();
  // A negative delay counts as 0.
  entries_.push_back(Entry{time.frameCount, time.unscaledTime + std::max(0.0, delaySeconds),
                           nextSequence_++, std::move(callback)});
}

void MainThreadQueue::Step() {
  if (!AttachedToLiveEngine()) return;
  const TimeState& time = engine_->time();
  // Taken out before any runs: callbacks post into entries_, and those land in a later frame.
  std::vector<Entry> batch;
  std::vector<Entry> later;
  later.reserve(entries_.size());
  for (Entry& e : entries_) {
    // Posted in frame 10 at time 2.0 with delay 0, an entry is due at 2.0 but waits for frame 11,
    // as 10 > 10 fails.
    const bool due = time.frameCount > e.postedInFrame && time.unscaledTime + kTimeEpsilon >= e.due;
    (due ? batch : later).push_back(std::move(e));
  }
  // The waiting entries go back before any callback runs, so a Post from a callback appends to the
  // list that is kept.
  entries_.swap(later);
  if (batch.empty()) return;
  std::sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) {
    // std::sort is not stable, so the sequence settles equal due times.
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (Entry& e : batch)
    if (e.callback) e.callback();
}

}  // namespace kg
