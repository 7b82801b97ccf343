/*
 * Turns game moments into analytics calls, each with a fixed event name and fixed parameter keys.
 * The methods keep no state and check nothing, so levels and texts go out as the caller gives
 * them. The three exercise events differ only in name and share one helper; the others call the
 * analytics service directly.
 */
#include "services/SendEventFirebase.h"

#include "platform/sdk/Services.h"

namespace {

using Parameter = kg::Analytics::Parameter;

// Keeps the two keys the same for each exercise event: levels 3 and 2 are logged as levelSpeed 3
// and levelWeight 2.
void LevelsEvent(std::string_view name, int levelSpeed, int levelWeight) {
  kg::Services::Analytics().LogEvent(
      name, {Parameter("levelSpeed", levelSpeed), Parameter("levelWeight", levelWeight)});
}

}  // namespace

void SendEventFirebase::SendEvent_game_start(int levelArm, int levelLeg, int levelBody) {
  kg::Services::Analytics().LogEvent(
      "game_start", {Parameter("levelArm", levelArm), Parameter("levelLeg", levelLeg),
                     Parameter("levelBody", levelBody)});
}

// The key is all lower case here and in game_win, unlike the level keys.
void SendEventFirebase::SendEvent_game_fight(std::string_view enemySize) {
  kg::Services::Analytics().LogEvent("game_fight", "enemysize", enemySize);
}

void SendEventFirebase::SendEvent_game_win(std::string_view enemySize) {
  kg::Services::Analytics().LogEvent("game_win", "enemysize", enemySize);
}

void SendEventFirebase::SendEvent_upgrade_speed(std::string_view type, int levelSpeed) {
  kg::Services::Analytics().LogEvent(
      "upgrade_speed", {Parameter("type", type), Parameter("levelSpeed", levelSpeed)});
}

void SendEventFirebase::SendEvent_upgrade_weight(std::string_view type, int levelWeight) {
  kg::Services::Analytics().LogEvent(
      "upgrade_weight", {Parameter("type", type), Parameter("levelWeight", levelWeight)});
}

void SendEventFirebase::SendEvent_exercise_arm_click(int levelSpeed, int levelWeight) {
  LevelsEvent("exercise_arm_click", levelSpeed, levelWeight);
}

void SendEventFirebase::SendEvent_exercise_leg_click(int levelSpeed, int levelWeight) {
  LevelsEvent("exercise_leg_click", levelSpeed, levelWeight);
}

void SendEventFirebase::SendEvent_exercise_body_click(int levelSpeed, int levelWeight) {
  LevelsEvent("exercise_body_click", levelSpeed, levelWeight);
}

void SendEventFirebase::SendEvent_fight_tap() {
  kg::Services::Analytics().LogEvent("fight_tap");
}
