/*
 * Polls client, match and level from two singletons and compares them with the values last
 * applied. A change in one of them redoes all three figure lists. Client and trainee figures take
 * their definition from the level, opponents from the match number.
 */
#include "content/FighterDresser.h"

#include "clients/ClientsController.h"
#include "content/Clients.h"
#include "gym/GameUIManager.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace content {

int FighterDresser::DefinitionAt(int playerLevel) {
  return playerLevel >= 21 ? 3 : playerLevel >= 11 ? 2 : playerLevel >= 5 ? 1 : 0;
}

void FighterDresser::Update() {
  const ClientsController* roster = ClientsController::instance;
  const int client = roster ? roster->currentClientID : 0;
  const int match = roster ? roster->currentMatch : 0;
  const int level = GameUIManager::Instance ? GameUIManager::Instance->playerLevel : 1;
  // The members start at -1, unlike the fallbacks 0, 0 and 1, so the first call dresses even
  // without a roster. A figure listed later waits for the next change.
  if (client == client_ && match == match_ && level == level_) return;
  client_ = client, match_ = match, level_ = level;
  for (kg::GameObject* o : clientFigures)
    if (auto* f = o ? o->GetComponent<kg::Figure>() : nullptr) {
      Dress(*f, ClientLook(client));
      f->definition = DefinitionAt(level);
    }
  for (kg::GameObject* o : traineeFigures)
    if (auto* f = o ? o->GetComponent<kg::Figure>() : nullptr) {
      Dress(*f, ClientLook(client));
      // Must follow Dress, so that no glove colour from the look remains.
      f->gloves = kg::Color::clear();
      f->definition = DefinitionAt(level);
    }
  for (kg::GameObject* o : opponentFigures)
    if (auto* f = o ? o->GetComponent<kg::Figure>() : nullptr) {
      Dress(*f, OpponentLook(match));
      // Cycles 1, 2, 3 whatever the player's level: match 4 gives 1 + 1 = 2.
      f->definition = 1 + match % 3;
    }
}

void FighterDresser::Inspect(kg::FieldVisitor& v) {
  v.Field("clientFigures", clientFigures);
  v.Field("traineeFigures", traineeFigures);
  v.Field("opponentFigures", opponentFigures);
}

}  // namespace content
