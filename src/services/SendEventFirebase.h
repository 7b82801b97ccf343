#pragma once

#include <string_view>

// The game's analytics events. Each call logs one event at once; the names and parameter keys
// are what the analytics side reads and must not change.
class SendEventFirebase {
 public:
  SendEventFirebase() = delete;

  static void SendEvent_game_start(int levelArm, int levelLeg, int levelBody);
  // enemySize: "big" or "small", from the gym character's size.
  static void SendEvent_game_fight(std::string_view enemySize);
  static void SendEvent_game_win(std::string_view enemySize);
  // type is "" from every caller.
  static void SendEvent_upgrade_speed(std::string_view type, int levelSpeed);
  static void SendEvent_upgrade_weight(std::string_view type, int levelWeight);
  static void SendEvent_exercise_arm_click(int levelSpeed, int levelWeight);
  static void SendEvent_exercise_leg_click(int levelSpeed, int levelWeight);
  static void SendEvent_exercise_body_click(int levelSpeed, int levelWeight);
  static void SendEvent_fight_tap();
};
