/*
 * Fills the match panel from the balance tables and the roster's snapshot. Start needs a running
 * roster and feeds the first showing; OnEnable feeds the later ones. Both go through
 * showComingFight, which hands over the client's numbers first and the opponent's second, because
 * the colours of both sides are chosen only when the opponent's arrive. The shortcut buttons leave
 * the panel through GameUIManager.
 */
#include "clients/MatchUIController.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "clients/ClientsController.h"
#include "data/RemoteDataController.h"
#include "frame/SaveKeys.h"
#include "gym/GameUIManager.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/NumberText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr int kMatchesPerTournament = 5;
// Bar fill by matches won in the current tournament; the steps are uneven, so the values are
// listed, one for each remainder 0 to 4.
constexpr std::array<float, kMatchesPerTournament> kFill{0, 0.17f, 0.37f, 0.61f, 0.83f};

// The rows the fighters load when the match starts: the client takes damage from row 2 and
// cooldown and health from row 0; the opponent always fights at level 1, row 0.
constexpr size_t kClientDamageRow = 2;
constexpr size_t kClientBaseRow = 0;
constexpr size_t kOpponentRow = 0;

// 1 / atkSpeed in single precision, widened, then rounded to 3 places, as the panel shows it.
double ShownSpeed(float atkSpeed) {
  // Turns a cooldown into blows per unit of time: 0.7 gives 1.42857, shown as 1.429. A cooldown of
  // 0 would divide by zero, so the tables need a positive one.
  return kg::NumberText::RoundHalfEven(static_cast<double>(1.f / atkSpeed), 3);
}

void SetText(kg::Text* t, std::string value) {
  if (t) t->text = std::move(value);
}

// Both values share one type T, which is why callers cast the opponent's whole numbers to float.
// Equal values leave both texts in the tie colour.
template <class T>
void ColourPair(kg::Text* client, kg::Text* opponent, T clientValue, T opponentValue,
                kg::Color smaller, kg::Color larger, kg::Color tie) {
  kg::Color c = tie, o = tie;
  if (clientValue < opponentValue) {
    c = smaller;
    o = larger;
  } else if (clientValue > opponentValue) {
    c = larger;
    o = smaller;
  }
  if (client) client->color = c;
  if (opponent) opponent->color = o;
}

}  // namespace

void MatchUIController::OnDestroy() {
  instanceSlot.Release();
}

// A k outside 0..4 throws std::out_of_range; a negative one becomes a huge index in the cast and
// is caught too.
float MatchUIController::FillFor(int k) {
  return kFill.at(static_cast<size_t>(k));
}

void MatchUIController::Start() {
  ClientsController* roster = ClientsController::instance;
  if (!roster)
    throw std::logic_error(
        "MatchUIController: ClientsController has not run yet; the roster must be in the game "
        "scene and first run before the match panel");
  if (fightBtn)
    fightBtn->SetActive(roster->currentClientID >= SaveKeys::Read(SaveKeys::lastUnlockedClient));
  instanceSlot.Register(this);
  if (chamThan) chamThan->SetActive(true);
  showComingFight();
}

// Every opening of the panel shows the coming fight; the first one is fed by Start, which
// runs after this.
void MatchUIController::OnEnable() {
  if (started()) showComingFight();
}

void MatchUIController::showComingFight() {
  const RemoteDataController* tables = RemoteDataController::instance;
  // Without the tables the panel keeps the texts and colours it already has.
  if (!tables) return;
  if (tables->playerFightData.size() <= kClientDamageRow || tables->opponentFightData.empty())
    throw std::out_of_range(
        "MatchUIController: the player-fight table needs 3 rows and the opponent table 1 row, "
        "they have " +
        std::to_string(tables->playerFightData.size()) + " and " +
        std::to_string(tables->opponentFightData.size()));
  const DataPlayerFight& base = tables->playerFightData[kClientBaseRow];
  setPlayerData(tables->playerFightData[kClientDamageRow].damage, base.attackCD, base.healthPoint);
  const DataOpponentFight& o = tables->opponentFightData[kOpponentRow];
  // Each blow draws its damage between damageMin and damageMax + 1: the middle is shown.
  const int damage = static_cast<int>(std::lround((o.damageMin + o.damageMax + 1.f) / 2.f));
  // lround takes halves away from zero: damageMin 4 and damageMax 8 give 13 / 2 = 6.5, shown as 7.
  setOpponentData(damage, o.attackCD, static_cast<int>(o.healthPoint));
}

// Writes the client's texts, refreshes the tournament progress and remembers the three numbers for
// setOpponentData. The speed is remembered as rounded, so the later comparison works on what the
// player sees.
void MatchUIController::setPlayerData(float damage, float atkSpeed, float HP) {
  SetText(ClientAtkDmg, kg::NumberText::Format(damage));
  const double speed = ShownSpeed(atkSpeed);
  SetText(ClientAtkSpeed, kg::NumberText::Format(speed));
  SetText(ClientHP, kg::NumberText::Format(HP));
  SetFillTourNament();
  damePlayer = damage;
  speedPlayer = speed;
  hpPlayer = HP;
}

void MatchUIController::setOpponentData(int damage, float atkSpeed, int HP) {
  SetText(OpponentAtkDmg, kg::NumberText::Format(damage));
  const double speed = ShownSpeed(atkSpeed);
  SetText(OpponentAtkSpeed, kg::NumberText::Format(speed));
  SetText(OpponentHP, kg::NumberText::Format(HP));
  ColourPair(ClientAtkDmg, OpponentAtkDmg, damePlayer, static_cast<float>(damage), colorMin,
             colorMax, colorTrungGian);
  // The shown speeds are compared, not the cooldowns: client 0.5 against opponent 0.8 is 2 against
  // 1.25, so the client gets colorMax. Cooldowns 0.7 and 0.6999 both show 1.429 and count as a
  // tie.
  ColourPair(ClientAtkSpeed, OpponentAtkSpeed, speedPlayer, speed, colorMin, colorMax,
             colorTrungGian);
  ColourPair(ClientHP, OpponentHP, hpPlayer, static_cast<float>(HP), colorMin, colorMax,
             colorTrungGian);
}

// Takes the progress from the roster's snapshot, so a win stored meanwhile does not show. Match 7
// gives k = 2: ticks 0 and 1 are on, the others off, and the bar stands at 0.37.
void MatchUIController::SetFillTourNament() {
  const ClientsController* roster = ClientsController::instance;
  if (!roster) return;
  const int k = roster->currentMatch % kMatchesPerTournament;
  for (size_t i = 0; i < tick.size(); ++i)
    if (tick[i]) tick[i]->SetActive(static_cast<int>(i) < k);
  if (fillTournament) fillTournament->fillAmount = FillFor(k);
}

// Hides the panel before asking for the upgrade page, as the leg and body shortcuts do; without a
// GameUIManager the press does nothing.
void MatchUIController::btnArm() {
  if (!GameUIManager::Instance) return;
  GameUIManager::Instance->HideMatchPanel();
  GameUIManager::Instance->OnClickButtonArm();
}

void MatchUIController::btnLeg() {
  if (!GameUIManager::Instance) return;
  GameUIManager::Instance->HideMatchPanel();
  GameUIManager::Instance->OnClickButtonLeg();
}

void MatchUIController::btnBody() {
  if (!GameUIManager::Instance) return;
  GameUIManager::Instance->HideMatchPanel();
  GameUIManager::Instance->OnClickButtonBody();
}

void MatchUIController::Inspect(kg::FieldVisitor& v) {
  v.Field("ClientAtkDmg", ClientAtkDmg);
  v.Field("ClientAtkSpeed", ClientAtkSpeed);
  v.Field("ClientHP", ClientHP);
  v.Field("OpponentAtkDmg", OpponentAtkDmg);
  v.Field("OpponentAtkSpeed", OpponentAtkSpeed);
  v.Field("OpponentHP", OpponentHP);
  v.Field("fillTournament", fillTournament);
  v.Field("tick", tick);
  v.Field("chamThan", chamThan);
  v.Field("colorMin", colorMin);
  v.Field("colorMax", colorMax);
  v.Field("colorTrungGian", colorTrungGian);
  v.Field("damePlayer", damePlayer);
  v.Field("hpPlayer", hpPlayer);
  v.Field("speedPlayer", speedPlayer);
  v.Field("fightBtn", fightBtn);
}
