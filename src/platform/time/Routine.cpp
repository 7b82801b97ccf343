#include "platform/time/Routine.h"

#include <algorithm>
#include <new>

#include "platform/time/Time.h"

namespace kg {

namespace {

// Routine frames by size class. Freed blocks go on a list threaded through the blocks
// themselves (plain static data: nothing to destroy at exit, whatever order statics end in).
// Main thread only, as every routine is. Under AddressSanitizer the pool is bypassed so that a
// frame used after its end is still reported.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
constexpr std::size_t kBatch = 16;    // blocks made at once when a class has none free
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* gFree[kClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  if (!gFree[c]) {
    // A class runs dry when more of its routines are waiting at once than ever before, which in
    // a long steady run happens now and then; a batch of blocks at a time keeps that rare.
    const std::size_t block = (c + 1) * kGrain;
    const std::size_t bytes = kBatch * block;
    auto* batch = static_cast<unsigned char*>(::operator new(bytes));
    for (std::size_t i = 0; i < kBatch; ++i) {
      auto* b = reinterpret_cast<FreeBlock*>(batch + i * block);
      b->next = gFree[c];
      gFree[c] = b;
    }
  }
  FreeBlock* b = gFree[c];
  gFree[c] = b->next;
  return b;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator delete(frame);
  auto* b = static_cast<FreeBlock*>(frame);
  b->next = gFree[c];
  gFree[c] = b;
}

ResumeOrigin& CurrentResumeOrigin() {
  static ResumeOrigin origin;
  return origin;
}

namespace {
// Where a new wait on this clock starts: the earlier wait's due moment when resuming from one on
// the same clock, never more than the frame's length back (a chain of waits shorter than a frame
// runs once a frame and must not build up a debt that would cut a later long wait short).
double WaitStart(WaitKind kind, double now, float frameLength) {
  const ResumeOrigin& o = CurrentResumeOrigin();
  if (o.kind != kind || o.due > now) return now;
  return std::max(o.due, now - static_cast<double>(frameLength));
}
}  // namespace

WaitAwaiter seconds(double s) {
  const TimeState& t = Time::State();
  const double start = WaitStart(WaitKind::Scaled, t.time, t.deltaTime);
  return {RoutineWait{WaitKind::Scaled, start + s, t.frameCount, {}}};
}

WaitAwaiter realtimeSeconds(double s) {
  const TimeState& t = Time::State();
  const double start = WaitStart(WaitKind::Realtime, t.unscaledTime, t.unscaledDeltaTime);
  return {RoutineWait{WaitKind::Realtime, start + s, t.frameCount, {}}};
}

WaitAwaiter untilTime(double time) {
  return {RoutineWait{WaitKind::Scaled, time, Time::State().frameCount, {}}};
}

WaitAwaiter nextFrame() {
  return {RoutineWait{WaitKind::NextFrame, 0, Time::State().frameCount, {}}};
}

WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {RoutineWait{WaitKind::Until, 0, Time::State().frameCount, std::move(condition)}};
}

}  // namespace kg
