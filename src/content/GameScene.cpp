#include "content/GameScene.h"

#include "content/SceneKit.h"
#include "data/ControlFirebase.h"
#include "data/CurrencyManager.h"
#include "data/RemoteDataController.h"
#include "data/RemoteFirebase.h"
#include "frame/GameManager.h"
#include "frame/SpaceObserver.h"
#include "platform/Camera.h"

namespace content {

namespace {

void BuildGameData(kg::Scene& s) {
  kg::GameObject* data = s.CreateObject("GameData");
  data->AddComponent<RemoteDataController>();
  auto* tables = data->AddComponent<RemoteFirebase>();
  tables->idle = RemoteFirebase::DefaultText("idle");
  tables->player = RemoteFirebase::DefaultText("player");
  tables->opponent = RemoteFirebase::DefaultText("opponent");
  tables->dataCostumeChar = RemoteFirebase::DefaultText("dataCostumeChar");
  tables->dataCostumeEnemy = RemoteFirebase::DefaultText("dataCostumeEnemy");
  tables->dataTournament = RemoteFirebase::DefaultText("dataTournament");
  tables->dataReward = RemoteFirebase::DefaultText("dataReward");
  data->AddComponent<ControlFirebase>();
  data->AddComponent<CurrencyManager>();
  s.CreateObject("GameManager")->AddComponent<GameManager>();
  s.CreateObject("SpaceObserver")->AddComponent<SpaceObserver>();
}

void BuildCamera(kg::Scene& s) {
  kg::GameObject* cam = s.CreateObject("Main Camera");
  cam->transform().SetLocalPosition({0, 6, -14});
  cam->transform().SetLocalEulerAngles({12, 0, 0});
  auto* c = cam->AddComponent<kg::Camera>();
  c->isMain = true;
}

void BuildCanvas(kg::Scene& s) {
  kg::GameObject* canvas = MakeCanvas(s, "Canvas");
  MakeImage(s, "Background", canvas, {0, 0}, {1242, 2208}, palette::kSky, "gym_background")
      ->raycastTarget = false;
  MakeText(s, "Title", canvas, {0, 900}, {1100, 160}, "KNOCKOUT GYM", 96, palette::kCream)->bold =
      true;
}

}  // namespace

void BuildGameScene(kg::Scene& s) {
  BuildGameData(s);
  BuildCamera(s);
  BuildCanvas(s);
}

}  // namespace content
