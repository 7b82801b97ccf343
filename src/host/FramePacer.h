#pragma once
// When the window's loop wakes and which of its frames are drawn.
//
// The game's logic runs every frame whatever the player can see (its frames cost microseconds,
// and the gym earns while it runs); drawing is what costs, so it follows what is seen:
//   shown      every frame, at the display's refresh where the present waits for it (vsync),
//              else at the frame-rate setting through a sleep
//   unfocused  about ten pictures a second: the window is still in view, but the player is
//              elsewhere
//   hidden     nothing (minimised, unmapped, or fully covered)
// The logic's clock is untouched: each frame still advances by the real time since the last.
#include <chrono>

namespace kg::host {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  enum class View { Shown, Unfocused, Hidden };

  static constexpr int kDefaultRate = 60;
  static constexpr double kUnfocusedRate = 10;

  // `rate`: frames a second when the present does not wait for the display (1 ... 1000).
  explicit FramePacer(int rate = kDefaultRate, Clock::time_point start = Clock::now());

  // The renderer says its present waits for the display's refresh (`refreshHz`, 0 when the
  // display cannot say). Until the frames show otherwise, shown frames are not slept for.
  void SetVsync(bool vsync, int refreshHz);
  void SetView(View view) { view_ = view; }
  View view() const { return view_; }
  int rate() const { return rate_; }
  // True while the present's own wait paces the shown frames.
  bool pacedByVsync() const { return vsync_; }

  // Whether the frame starting at `now` is drawn; call once per frame.
  bool ShouldDraw(Clock::time_point now);
  // When the frame after the one that started at `now` is due. Late frames are not made up
  // for: after a stall the schedule starts again from `now`.
  Clock::time_point NextFrame(Clock::time_point now);
  // Sleeps (never spins) until NextFrame(now) and returns that moment.
  Clock::time_point Wait(Clock::time_point now);

  // A whole number 1 ... 1000 from the frame-rate setting's text, or 0 when it is not one.
  static int ParseRate(const char* text);

 private:
  // Frames that came much faster than the display's refresh show the present did not wait
  // after all (a driver that ignores the request): the sleep takes over.
  void CheckVsync(Clock::time_point now);

  int rate_;
  Clock::duration period_;
  View view_ = View::Shown;
  bool vsync_ = false;
  int refreshHz_ = 0;
  Clock::time_point due_;            // when the next frame starts
  int framesSincePicture_ = 0;       // unfocused: frames since the last one drawn
  Clock::time_point vsyncWindow_{};  // start of the second the vsync check counts in
  int vsyncFrames_ = 0;
};

}  // namespace kg::host
