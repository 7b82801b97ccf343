/*
 * Gives the balance tables' member names a single spelling, shared by the table readers that look
 * members up in a JSON row and by the Inspect methods that label the record fields. A constant
 * that no longer matches the text still compiles, and the member then reads 0, so a renamed member
 * has to change here and in the table together. Being static constexpr, the constants are
 * implicitly inline and need no separate definition.
 */
#pragma once

#include <string_view>

// The member names of the balance tables' rows, letter for letter as the texts write them.
class KeyConfig {
 public:
  static constexpr std::string_view data = "data";  // the root member holding the row array

  // Idle table: IdleUpgradeVO reads speed and multiply as floats and the rest as whole numbers.
  static constexpr std::string_view level = "level";
  static constexpr std::string_view weightCostArm = "weightCostArm";
  static constexpr std::string_view weightCostLeg = "weightCostLeg";
  static constexpr std::string_view weightCostBody = "weightCostBody";
  static constexpr std::string_view incomeArm = "incomeArm";
  static constexpr std::string_view incomeLeg = "incomeLeg";
  static constexpr std::string_view incomeBody = "incomeBody";
  static constexpr std::string_view speedCostArm = "speedCostArm";
  static constexpr std::string_view speedCostLeg = "speedCostLeg";
  static constexpr std::string_view speedCostBody = "speedCostBody";
  static constexpr std::string_view speed = "speed";
  static constexpr std::string_view exerciseCostArm = "exerciseCostArm";
  static constexpr std::string_view exerciseCostLeg = "exerciseCostLeg";
  static constexpr std::string_view exerciseCostBody = "exerciseCostBody";
  static constexpr std::string_view multiply = "multiply";

  // Player-fight table; attackCD and healthPoint are also members of the opponent table, so
  // changing either affects both readers.
  static constexpr std::string_view punchDamage = "punchDamage";
  static constexpr std::string_view punchCD = "punchCD";
  static constexpr std::string_view damage = "damage";
  static constexpr std::string_view kickDamage = "kickDamage";
  static constexpr std::string_view kickCD = "kickCD";
  static constexpr std::string_view attackCD = "attackCD";
  static constexpr std::string_view healthPoint = "healthPoint";

  // Opponent table, together with the shared attackCD and healthPoint above.
  static constexpr std::string_view damageMin = "damageMin";
  static constexpr std::string_view damageMax = "damageMax";
  static constexpr std::string_view lockLevelArm = "lockLevelArm";
  static constexpr std::string_view lockLevelLeg = "lockLevelLeg";
  static constexpr std::string_view lockLevelBody = "lockLevelBody";

  // Costume tables: the opponent reader takes idEnemy and the eight members after it.
  static constexpr std::string_view idPlayer = "idPlayer";
  static constexpr std::string_view idEnemy = "idEnemy";
  static constexpr std::string_view hair = "hair";
  static constexpr std::string_view beard = "beard";
  static constexpr std::string_view clothes = "clothes";
  static constexpr std::string_view hairColor = "hairColor";
  static constexpr std::string_view headBand = "headBand";
  static constexpr std::string_view eyes = "eyes";
  static constexpr std::string_view gloves = "gloves";
  static constexpr std::string_view skin = "skin";

  // Tournament table; opponentLevel counts from 1, so 3 means row 2 of the opponent table.
  static constexpr std::string_view tournamentID = "tournamentID";
  static constexpr std::string_view matchID = "matchID";
  static constexpr std::string_view opponentLevel = "opponentLevel";
  static constexpr std::string_view reward = "reward";

  // Reward table, where the row count also sets the number of clients.
  static constexpr std::string_view rewardMPS = "rewardMPS";
  static constexpr std::string_view rewardCD = "rewardCD";

  // Named for completeness; no table has them.
  static constexpr std::string_view armLevel = "armLevel";
  static constexpr std::string_view legLevel = "legLevel";
  static constexpr std::string_view bodyLevel = "bodyLevel";
  static constexpr std::string_view type = "type";
};
