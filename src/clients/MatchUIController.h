#pragma once

#include <vector>

#include "frame/StartOrder.h"
#include "platform/base/Math.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Image;
class Text;
}  // namespace kg

// The match panel: the client's and the opponent's damage, attack speed and health side by
// side, coloured by which is larger; the current tournament's progress as ticks and a bar; the
// fight button (only for the newest client); three shortcuts to the upgrade pages.
class MatchUIController : public kg::Component {
  KG_COMPONENT(MatchUIController)

 public:
  // Set when the component first runs; null before that and after the scene is freed.
  static inline MatchUIController* instance = nullptr;

  kg::Text* ClientAtkDmg = nullptr;
  kg::Text* ClientAtkSpeed = nullptr;
  kg::Text* ClientHP = nullptr;
  kg::Text* OpponentAtkDmg = nullptr;
  kg::Text* OpponentAtkSpeed = nullptr;
  kg::Text* OpponentHP = nullptr;
  kg::Image* fillTournament = nullptr;  // filled type
  std::vector<kg::GameObject*> tick;    // tick i shows for the (i + 1)-th won match
  kg::GameObject* chamThan = nullptr;
  kg::GameObject* fightBtn = nullptr;
  // Scene data: the smaller value's colour, the larger value's and a tie's.
  kg::Color colorMin{};
  kg::Color colorMax{};
  kg::Color colorTrungGian{};

  // Must come before setOpponentData, which compares with the values remembered here.
  void setPlayerData(float damage, float atkSpeed, float HP);
  void setOpponentData(int damage, float atkSpeed, int HP);
  void SetFillTourNament();
  void btnArm();
  void btnLeg();
  void btnBody();

  // The fill of the tournament bar after k won matches of the current tournament (0..4).
  static float FillFor(int k);

  // After ClientsController, which it reads.
  int ExecutionOrder() const override { return Rank(StartOrder::Readers); }
  MatchUIController() = default;
  MatchUIController(const MatchUIController&) = default;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  // Feeds both sides with the values the coming fight will use.
  void showComingFight();

  float damePlayer = 0;
  float hpPlayer = 0;
  double speedPlayer = 0;

 private:
  kg::StaticInstance<MatchUIController> instanceSlot{instance};
};
