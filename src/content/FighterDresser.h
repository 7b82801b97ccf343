#pragma once
// Keeps every full figure dressed as the man it stands for: the gym's trainee and the client's
// figures in the match preview, the presentation and the ring as the current client, the
// opponent's as this match's opponent (Clients.h has the looks), and the trainee's muscles as
// defined as the player's level has made them. It looks once a frame and touches the figures
// only when the roster or the level moved.
#include <vector>

#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

namespace content {

class FighterDresser : public kg::Component {
  KG_COMPONENT(FighterDresser)
 public:
  // Objects with a Figure each (one without is skipped); may be empty.
  std::vector<kg::GameObject*> clientFigures;
  // The client training in the gym: his look, bare-handed.
  std::vector<kg::GameObject*> traineeFigures;
  std::vector<kg::GameObject*> opponentFigures;

  // Muscle definition (0 ... 3) at a player level: a step at 5, 11 (where he turns big) and 21.
  static int DefinitionAt(int playerLevel);

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  int client_ = -1, match_ = -1, level_ = -1;
};

}  // namespace content
