#include "content/GameScene.h"

#include "content/Arena.h"
#include "content/Clients.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/Notices.h"
#include "content/SceneKit.h"
#include "content/Story.h"
#include "data/ControlFirebase.h"
#include "data/CurrencyManager.h"
#include "data/RemoteDataController.h"
#include "data/RemoteFirebase.h"
#include "frame/GameManager.h"
#include "frame/SpaceObserver.h"
#include "ui/PressFeedback.h"

namespace content {

// Makes only the two table components. BuildGameData adds ControlFirebase and CurrencyManager to
// the same object, so a test scene that calls this alone goes without them.
kg::GameObject* BuildTables(kg::Scene& s) {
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
  return data;
}

namespace {

void BuildGameData(kg::Scene& s) {
  kg::GameObject* data = BuildTables(s);
  data->AddComponent<ControlFirebase>();
  data->AddComponent<CurrencyManager>();
  s.CreateObject("GameManager")->AddComponent<GameManager>();
  s.CreateObject("SpaceObserver")->AddComponent<SpaceObserver>();
}

}  // namespace

void BuildGameScene(kg::Scene& s) {
  // The tables first: their components run before anything that reads a table.
  BuildGameData(s);
  const GymServicesRefs services = BuildGymServices(s);
  GymHudRefs hud = BuildGymHud(s, services);
  const GymWorldRefs world = BuildGymWorld(s, services, hud);
  ConnectHudToWorld(hud, world);
  const ClientsRefs clients = BuildClients(s, services, hud);
  ArenaRefs arena = BuildArena(s, services, hud, world);
  ConnectArenaToClients(arena, clients);
  // Last: the story moves the HUD's popups above the tutorial and takes over the intro screen.
  StoryRefs story = BuildStory(s, services, hud, world);
  ConnectStoryToClients(story, clients);
  // Every control of the scene sinks while held, springs back and shakes when refused.
  s.CreateObject("PressFeedback")->AddComponent<PressFeedback>();
  BuildNotices(s);
}

}  // namespace content
