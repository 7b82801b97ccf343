#pragma once

#include "clients/ClientRequirement.h"
#include "frame/Implementation.h"
#include "frame/StartOrder.h"
#include "gym/ClientChoice.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}
class GamePlayUIController;

// The client roster: which client is trained, which match of the global sequence comes next
// and against which opponent level, and the stored progress of tournaments (five matches a
// client; every fifth win unlocks the next client). The in-memory fields are a snapshot taken
// when the game scene starts; progress itself moves only in the settings store.
class ClientsController : public kg::Component, public ClientChoice {
  KG_COMPONENT(ClientsController)

 public:
  // Set when the component first runs, not when it is created: nothing may read it earlier.
  // Null before that and after the scene is freed.
  static inline ClientsController* instance = nullptr;

  int currentClientID = 0;
  kg::GameObject* introScreen = nullptr;  // may be null in a partial scene
  ClientRequirement currentRequirement;
  GamePlayUIController* clientNameBtn = nullptr;  // may be null
  GamePlayUIController* btnInfo = nullptr;        // may be null
  int currentMatch = 0;          // global match number, 5 * client .. 5 * client + 4
  int currentOpponentLevel = 0;  // 1-based row of the opponent table

  // Only the running roster (the one `instance` names) takes it, as a caller of `instance` would.
  void SetCurrentClient(int clientID) override {
    if (instance == this) currentClientID = clientID;
  }
  void OnClientWin();
  void SetNextClient();
  // True when the stored won-match count is a multiple of 5 (0 included).
  bool CheckIfWinTournament() const;
  int GetOpponentLevel() const { return currentOpponentLevel; }
  ClientRequirement returnCurrentClientRequirement() const { return currentRequirement; }
  // Reads the store on every call: true when the current client is the newest one.
  bool checkIfUnlockedCurrentClient() const;
  void checkIfFirstTimePlaying();
  void showIntroScreen();
  void hideIntroScreen();
  void StartUIAnim();
  void ReloadScene();

  // After the HUD, which loads the progress, and before every reader of this roster: the match
  // preview, the client list and the tutorial.
  int ExecutionOrder() const override { return Rank(StartOrder::Roster); }
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  int lastChosenClient = 0;
  int lastUnlockedClient = 0;
  kg::StaticInstance<ClientsController> instanceSlot{instance};
  // The roster answers from its Start, as its own instance does.
  Implementation<ClientChoice>::Slot choiceSlot;
};
