#pragma once
// The standard named easing curves. Evaluate maps the share of a tween's time that has passed
// (0..1) to the share of the way it has come: exactly 0 at 0 and exactly 1 at 1 for every
// curve, so a finished tween lands on its end value. Back and Elastic leave 0..1 in between
// (they overshoot), which is what those curves are for.
#include <optional>
#include <string_view>

namespace kg {

// Values are stable: scene data and dumps carry them by name (EaseName), never by number.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve of a tween that names none. Out-quad starts at full speed and slows into the end
// value, so a fade or a bar fill reacts the moment it is asked and still settles softly; the
// game's own motion picks its curves explicitly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` outside 0..1 is clamped (a NaN counts as 0).
float Evaluate(Ease ease, float t);

// "Linear", "OutQuad", ... ; "?" for a value outside the enum.
std::string_view EaseName(Ease ease);
// The curve of that exact name (case-sensitive), or nothing.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace kg
