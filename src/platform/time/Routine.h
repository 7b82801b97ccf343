#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   kg::Routine Loadding::load() {
//     co_await kg::seconds(2.5f);        // scaled game time: stands still at time scale 0
//     co_await kg::realtimeSeconds(0.6f); // unscaled time
//     co_await kg::nextFrame();
//   }
//   handle = StartCoroutine(load());
//
// Contract (RoutineScheduler keeps it; the engine runs it):
// - Starting runs the body at once, up to its first co_await.
// - A routine resumes after Update, in the first frame in which its wait has elapsed; a zero or
//   negative wait resumes in the next frame, never in the frame that started the wait.
// - A timed wait begun right after resuming from one on the same clock counts from the moment
//   the earlier wait came due (at most one frame back), not from the frame's time: a loop of
//   0.04 s waits at 60 frames a second takes 1 s for 25 of them, not 25 rounded-up frames. A
//   routine started during that resume counts its first wait from the same moment.
// - Stopping by handle, deactivating the owner's object or destroying the owner ends the routine;
//   a finished or stopped routine is never resumed again and its frame is freed at the end of
//   the routine step.
// Warning: a routine that is a member coroutine keeps `this`; that is safe only because the owner
// cannot outlive its routines' end (destroy and deactivation end them first).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/Coroutine.h"

namespace kg {

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, Until };

struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double target = 0;       // time (scaled or unscaled) at which the wait has elapsed
  int64_t startFrame = 0;  // the frame in which the wait began; resumes only in a later one
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    // Frames come from a pool of reused blocks: a routine started every few frames (a coin's
    // flight, a pop) then costs no heap allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine frame to the scheduler, which then owns it.
  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Names the routine started by StartCoroutine. Empty (id 0) until a routine is started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Awaiters. Each records its wait in the promise; the scheduler decides when to resume.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// The moment the wait a routine is resuming from came due, on its clock; the scheduler sets it
// for the length of one resume (kind None outside of one).
struct ResumeOrigin {
  WaitKind kind = WaitKind::None;
  double due = 0;
};
ResumeOrigin& CurrentResumeOrigin();

WaitAwaiter seconds(double s);
WaitAwaiter realtimeSeconds(double s);
// Resumes in the first later frame whose scaled time has reached `time`: for a routine that keeps
// its own schedule of due moments (no remainder is carried into it).
WaitAwaiter untilTime(double time);
WaitAwaiter nextFrame();
// Resumes in the first later frame in which `condition` holds (tested after Update).
WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace kg
