#pragma once
// Callbacks of the service stand-ins, delivered on the main thread the way an outside SDK's
// callbacks reach the game: later, never from inside the call that caused them.
//
// Contract:
// - Post(delay, f) runs f in the Input step of the first frame after the current one whose
//   unscaled time has reached now + delay. A zero delay therefore means "next frame", whether
//   Post is called inside a frame or between frames. Delays run in real (unscaled) time: slow
//   motion does not slow an ad down.
// - Callbacks due in the same frame run in order of due time, then of posting. A callback that
//   posts again lands in a later frame, never in the running step.
// - The queue registers itself with the engine that exists at the first Post, and leaves it when
//   destroyed. If that engine has gone and another exists at a later Post, whatever was still
//   pending belonged to the ended run and is dropped.
// - Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace kg {

class MainThreadQueue : public FrameStep {
 public:
  // `owner` names the service in error messages ("AdService").
  explicit MainThreadQueue(std::string owner);
  ~MainThreadQueue() override;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Throws std::logic_error when no kg::Engine exists: nothing could ever deliver the callback.
  void Post(double delaySeconds, std::function<void()> callback);
  std::size_t pending() const { return entries_.size(); }

  void Step() override;

  // Unscaled seconds of the current engine, or 0 when there is none (records made before the
  // engine exists, in tools and tests).
  static double Now();

 private:
  struct Entry {
    int64_t postedInFrame;
    double due;
    uint64_t sequence;
    std::function<void()> callback;
  };
  void Attach();
  bool AttachedToLiveEngine() const;

  std::string owner_;
  std::vector<Entry> entries_;
  Engine* engine_ = nullptr;  // the engine whose step list holds this queue; may be gone
  uint64_t generation_ = 0;
  uint64_t nextSequence_ = 0;
};

}  // namespace kg
