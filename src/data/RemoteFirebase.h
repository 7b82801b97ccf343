#pragma once

#include <string>
#include <string_view>

#include "frame/StartOrder.h"
#include "platform/scene/Component.h"

// Holds the seven balance tables as JSON texts (scene data) and, when the game scene first runs,
// parses them into RemoteDataController's records and validates them. Nothing is fetched: the
// texts are what the scene builder put here, normally DefaultText of each table.
class RemoteFirebase : public kg::Component {
  KG_COMPONENT(RemoteFirebase)

 public:
  std::string opponent;
  std::string player;
  std::string idle;
  std::string dataCostumeChar;
  std::string dataCostumeEnemy;
  std::string dataTournament;
  std::string dataReward;

  // The table text built into the program, by its file name: "idle" is assets/tables/idle.json.
  // The seven fields take the names of their tables. Throws kg::TableError for an unknown name.
  static std::string DefaultText(std::string_view table);

  // After RemoteDataController, before every reader of the tables.
  int ExecutionOrder() const override { return Rank(StartOrder::TableTexts); }
  // Switches multi-touch off, fills RemoteDataController, then validates the records.
  // Throws kg::JsonError or kg::TableError for tables the game cannot use, and std::logic_error
  // when the readers (DataController::LoadData) or RemoteDataController are missing.
  void Start() override;
  void Inspect(kg::FieldVisitor& v) override;
};
