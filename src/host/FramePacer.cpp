#include "host/FramePacer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace kg::host {

namespace {

FramePacer::Clock::duration PeriodOf(double rate) {
  return std::chrono::duration_cast<FramePacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

FramePacer::FramePacer(int rate, Clock::time_point start)
    : rate_(rate >= 1 && rate <= 1000 ? rate : kDefaultRate),
      period_(PeriodOf(rate_)),
      due_(start) {}

void FramePacer::SetVsync(bool vsync, int refreshHz) {
  vsync_ = vsync;
  refreshHz_ = refreshHz;
  vsyncFrames_ = 0;
  vsyncWindow_ = {};
}

int FramePacer::ParseRate(const char* text) {
  if (!text || *text < '0' || *text > '9') return 0;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1 || value > 1000) return 0;
  return static_cast<int>(value);
}

bool FramePacer::ShouldDraw(Clock::time_point now) {
  switch (view_) {
    case View::Shown:
    case View::Hidden:
      framesSincePicture_ = 0;  // the first unfocused frame is drawn: it shows the pause
      return view_ == View::Shown;
    case View::Unfocused: {
      // Counted in frames, which the sleep paces at the rate: a clock comparison would lose a
      // picture now and then to rounding of the period.
      const int every = std::max(1, static_cast<int>(rate_ / kUnfocusedRate + 0.5));
      if (framesSincePicture_ > 0 && framesSincePicture_ < every) {
        ++framesSincePicture_;
        return false;
      }
      framesSincePicture_ = 1;
      return true;
    }
  }
  return true;
}

void FramePacer::CheckVsync(Clock::time_point now) {
  if (vsyncWindow_ == Clock::time_point{}) vsyncWindow_ = now;
  ++vsyncFrames_;
  if (now - vsyncWindow_ < std::chrono::seconds(1)) return;
  // A display that cannot say its refresh is taken as 60 Hz; 1.5 times it leaves room for
  // 75 and 90 Hz panels that report 60.
  const int refresh = refreshHz_ > 0 ? refreshHz_ : 60;
  if (vsyncFrames_ * 2 > refresh * 3) vsync_ = false;
  vsyncFrames_ = 0;
  vsyncWindow_ = now;
}

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point now) {
  if (vsync_ && view_ == View::Shown) {
    CheckVsync(now);
    if (vsync_) {
      due_ = now;
      return now;
    }
  }
  due_ += period_;
  // Behind by more than a frame (a stall, a slow picture): start again from now rather than
  // running frames back to back to catch up.
  if (due_ < now - period_) due_ = now;
  return due_;
}

FramePacer::Clock::time_point FramePacer::Wait(Clock::time_point now) {
  const Clock::time_point next = NextFrame(now);
  if (next > now) std::this_thread::sleep_until(next);
  return next;
}

}  // namespace kg::host
