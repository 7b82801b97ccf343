#pragma once
// The script lines of a new player's first launch as the controls a player sees: the intro read
// to its end, then the tutorial's tap, weight and speed steps and the tap on the exercise it
// points at. They stop at the exercise's offer, which each caller answers its own way (buys,
// closes, dumps first), since what follows is what the callers test.
#include <string>

namespace kg::test {

inline std::string NewPlayerToTheExerciseOffer() {
  // The loading scene, then the game scene opens on the intro. Each line: a tap while it types
  // completes it, the next tap moves on; the 11th move closes it.
  std::string s = "wait 3.5\n";
  for (int line = 1; line <= 11; ++line)
    s += "wait 0.3\nclick IntroDialogue/TapArea\nwait 0.3\nclick IntroDialogue/TapArea\n";
  s += R"(wait 1
tap Gym/Player
wait 3
click MainCanvas/Bottom/ArmPage/WeightButton
wait 3
click MainCanvas/Bottom/ArmPage/SpeedButton
wait 3
click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1
)";
  return s;
}

}  // namespace kg::test
