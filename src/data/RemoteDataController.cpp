#include "data/RemoteDataController.h"

#include "platform/base/FieldVisitor.h"

void RemoteDataController::Start() {
  instanceSlot.Register(this);
}

void RemoteDataController::OnDestroy() {
  SingletonComponent<RemoteDataController>::OnDestroy();
  // A reloaded scene's controller sets itself at its own first run; until then nothing may reach
  // the records of a destroyed one.
  instanceSlot.Release();
}

void RemoteDataController::Inspect(kg::FieldVisitor& v) {
  v.Field("playerFightData", playerFightData);
  v.Field("idleData", idleData);
  v.Field("opponentFightData", opponentFightData);
  v.Field("costumCharData", costumCharData);
  v.Field("costumeEnemyData", costumeEnemyData);
  v.Field("tournamentData", tournamentData);
  v.Field("rewardData", rewardData);
}
