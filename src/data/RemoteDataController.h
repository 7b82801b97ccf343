#pragma once

#include <vector>

#include "data/CostumeCharData.h"
#include "data/CostumeEnemyData.h"
#include "data/DataIdle.h"
#include "data/DataOpponentFight.h"
#include "data/DataPlayerFight.h"
#include "data/DataReward.h"
#include "data/DataTournament.h"
#include "frame/SingletonComponent.h"
#include "frame/StartOrder.h"
#include "platform/base/StaticInstance.h"

// Holds the balance records of the open game scene, filled by RemoteFirebase when the scene first
// runs and read-only afterwards. Consumers index the arrays by position, so every array is
// validated before anything reads it (TableValidator).
class RemoteDataController : public SingletonComponent<RemoteDataController> {
  KG_COMPONENT(RemoteDataController)

 public:
  // Set when the component first runs; null before that and after it is destroyed. Hides the
  // base's field of the same name, which Instance() keeps for itself.
  static inline RemoteDataController* instance = nullptr;

  std::vector<DataPlayerFight> playerFightData;
  std::vector<DataIdle> idleData;
  std::vector<DataOpponentFight> opponentFightData;
  std::vector<CostumeCharData> costumCharData;
  std::vector<CostumeEnemyData> costumeEnemyData;
  std::vector<DataTournament> tournamentData;
  std::vector<DataReward> rewardData;

  // Before RemoteFirebase and every reader of the tables.
  int ExecutionOrder() const override { return Rank(StartOrder::Tables); }
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::StaticInstance<RemoteDataController> instanceSlot{instance};
};
