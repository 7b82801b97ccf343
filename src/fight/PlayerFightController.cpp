/*
 * Holds the fight mechanics that both fighters share. An attack method starts the cooldown, then
 * plays a swing and sets an animator trigger; damage travels separately, when a subclass's
 * hitEnemy calls the target's getHit. Both ends look the blow up in one table, the attacker for
 * its effect and the target for sounds and reaction. getHit lowers the health and, at zero, calls
 * the virtual OnDeath once, through which subclasses add their own ending.
 */
#include "fight/PlayerFightController.h"

#include <algorithm>
#include <string>

#include "fight/CameraController.h"
#include "frame/AudioManager.h"
#include "frame/SCR_Pool.h"
#include "gym/GymController.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Random.h"
#include "platform/motion/Animator.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

using Ref = kg::GameObject* PlayerFightController::*;

// Everything that depends on the blow. Effect and position are the attacker's; sounds,
// reaction and knock-out the target's.
struct HitRow {
  Ref effect;  // null: no effect
  Ref at;
  // False leaves `first` unplayed, so the sound named there in the power-blow rows is never heard.
  bool firstSound;
  SoundName first;
  SoundName second;
  const char* reaction;  // null: the power blows set none
  const char* knockOut;
};

// Indexed by the HitInfo value, so the rows must keep the enum's order: row 3 is Kick. If
// kHitInfoCount grows without a new row, the code still compiles and the extra row is all nulls,
// including the knockOut name that OnDeath passes on.
constexpr HitRow kHitRows[kHitInfoCount] = {
    {&PlayerFightController::normalHitEffect, &PlayerFightController::headHitLeftPos, true,
     SoundName::GetPunched, SoundName::PunchLanded, "GetHitHeadLeft", "KnockHead"},
    {&PlayerFightController::normalHitEffect, &PlayerFightController::headHitRightPos, true,
     SoundName::GetPunched, SoundName::PunchLanded, "GetHitHeadRight", "KnockHead"},
    {nullptr, nullptr, true, SoundName::GetPunched, SoundName::PunchLanded, "GetHitStomach",
     "KnockStomach"},
    {&PlayerFightController::kickHitStomachEffect, &PlayerFightController::stomachHitPos, true,
     SoundName::GetKicked, SoundName::KickLanded, "GetHitStomach", "KnockStomach"},
    {&PlayerFightController::hardHitEffect, &PlayerFightController::powerPunchHitPos, false,
     SoundName::GetPunched, SoundName::PowerPunchLanded, nullptr, "KnockHead"},
    {&PlayerFightController::hardHitEffect, &PlayerFightController::hurricaneKickHitPos, false,
     SoundName::GetPunched, SoundName::PowerPunchLanded, nullptr, "KnockStomach"},
    {&PlayerFightController::hardHitEffect, &PlayerFightController::roundHouseKickHitPos, false,
     SoundName::GetPunched, SoundName::PowerPunchLanded, nullptr, "KnockHead"},
};

const HitRow& RowOf(HitInfo hitInfo, const kg::Component& who) {
  const int i = static_cast<int>(hitInfo);
  // HitInfoFromEvent throws for such a number, so the index below is in range. The text naming the
  // fighter is built only on this failing path.
  if (i < 0 || i >= kHitInfoCount)
    HitInfoFromEvent(i, std::string(who.TypeName()) + " on " + who.gameObject()->Path());
  return kHitRows[i];
}

}  // namespace

void PlayerFightController::SetTrigger(const char* trigger) {
  if (anim) anim->SetTrigger(trigger);
}

// Raises the flag at once and leaves lowering it to the subclass's startCDTimer, which gets
// attackCD as its delay.
void PlayerFightController::StartCooldown() {
  isOnAttackCD = true;
  StartCoroutine(startCDTimer(attackCD));
}

// Repeats a cycle of four attacks: right punch, left punch, kick, then a punch of either hand. The
// default branch also catches a counter outside 0 to 2 and brings it back to 0.
void PlayerFightController::startHittingWithPattern() {
  StartCooldown();
  switch (attackPatternCounter) {
    case 0:
      rightPunch();
      attackPatternCounter = 1;
      break;
    case 1:
      leftPunch();
      attackPatternCounter = 2;
      break;
    case 2:
      kick();
      attackPatternCounter = 3;
      break;
    default:
      if (kg::Random::Range(0, 2) == 1)
        rightPunch();
      else
        leftPunch();
      attackPatternCounter = 0;
      break;
  }
}

// Draws up to twice: with 0 and 1 equally likely, a kick comes half the time and each punch a
// quarter. The pattern counter is not touched.
void PlayerFightController::startHittingRandomly() {
  StartCooldown();
  if (kg::Random::Range(0, 2) == 1)
    kick();
  else if (kg::Random::Range(0, 2) == 1)
    leftPunch();
  else
    rightPunch();
}

void PlayerFightController::kickOnly() {
  StartCooldown();
  kick();
}

void PlayerFightController::FinishHim() {
  // No cooldown routine: the finishing move is the fighter's last attack.
  isOnAttackCD = true;
  AudioManager::PlayEffect(EffectSound::SwingHeavy);
  GymController* gym = GymController::Instance();
  // The roundhouse kick needs a gym that reports a size other than Small; with no gym the charge
  // punch is used.
  if (gym && gym->currentCharSize != CharacterSize::Small)
    finishRoundHouseKick();
  else
    finishChargePunch();
}

void PlayerFightController::rightPunch() {
  AudioManager::PlayEffect(EffectSound::SwingMedium);
  SetTrigger("PunchRight");
}
void PlayerFightController::leftPunch() {
  AudioManager::PlayEffect(EffectSound::SwingLight);
  SetTrigger("PunchLeft");
}
void PlayerFightController::kick() {
  AudioManager::PlayEffect(EffectSound::SwingKick);
  SetTrigger("Kick");
}
void PlayerFightController::stomachPunch() {
  AudioManager::PlayEffect(EffectSound::SwingHeavy);
  SetTrigger("PunchStomach");
}
// The finishing moves play no swing of their own; FinishHim has already played the heavy one
// before it chooses.
void PlayerFightController::finishChargePunch() {
  SetTrigger("FinishChargePunch");
}
void PlayerFightController::finishRoundHouseKick() {
  SetTrigger("FinishKick");
}
void PlayerFightController::finishHurricaneKick() {
  SetTrigger("FinishHurricaneKick");
}
void PlayerFightController::finishPunchCombo() {
  SetTrigger("FinishPunchCombo");
}

void PlayerFightController::ShowStunnedStar() {
  if (stunnedStars) stunnedStars->SetActive(true);
}

// Does only the attacker's visual part, placing the effect at the matching hit position. Damage
// belongs to the overrides, which call this as well.
void PlayerFightController::hitEnemy(HitInfo hitInfo) {
  const HitRow& row = RowOf(hitInfo, *this);
  // Two different nulls are handled: here the table names no effect, as for StomachPunch, while
  // below the named field may be unset on this fighter.
  if (!row.effect) return;
  kg::GameObject* templ = this->*row.effect;
  kg::GameObject* at = this->*row.at;
  if (!templ || !at) return;
  // From the pool: the templates switch themselves off when they are done (offPool), so a blow
  // a few seconds after the last one shows the same copy again instead of making another.
  SCR_Pool::GetFreeObject(templ)->transform().SetPosition(at->transform().position());
}

void PlayerFightController::getHit(HitInfo hitInfo, float hitDamage) {
  // Blows after the knock-out are ignored, so health stays at 0 and OnDeath can't run a second
  // time.
  if (knockedOut_) return;
  // Looked up before anything changes, so a number outside the enum throws with the health and the
  // stun flag untouched.
  const HitRow& row = RowOf(hitInfo, *this);
  if (CameraController* cam = CameraController::Instance()) cam->Shake(hitInfo);
  // Set for power blows too, although they trigger no reaction; the opponent's Update won't attack
  // while it is true.
  isStunned = true;
  healthPoint -= hitDamage;
  // With 100 base health, 20 left and a blow of 30, the health is -10 here, so the bar is sent to
  // 0 rather than -0.1. The baseHP test avoids a division by zero.
  if (HPBar && baseHP > 0) kg::Tween::FillAmount(HPBar, std::max(0.0f, healthPoint / baseHP), 0.3f);
  if (AudioManager* audio = AudioManager::Instance) {
    // Each sound has its own source, so the second can play over the first.
    if (row.firstSound) audio->PlaySound(row.first, audioSource);
    audio->PlaySound(row.second, audioSource2);
  }
  AudioManager::PlayEffect(EffectSound::CrowdCheer);
  if (healthPoint <= 0) {
    healthPoint = 0;
    // Set before the virtual call, so a getHit made from inside OnDeath returns at once. isDead
    // can't serve here, since it is set only when the base OnDeath runs.
    knockedOut_ = true;
    OnDeath(hitInfo);
    return;
  }
  // Reached only by a fighter still standing; the return above keeps a hit reaction from being
  // triggered along with the knock-out.
  if (row.reaction) SetTrigger(row.reaction);
}

void PlayerFightController::OnDeath(HitInfo hitInfo) {
  AudioManager::PlayEffect(EffectSound::CrowdRoar);
  // The opponent's Update reads this flag on both fighters, so its attacks end whichever of them
  // falls.
  isDead = true;
  SetTrigger(RowOf(hitInfo, *this).knockOut);
}

void PlayerFightController::OnWin() {
  StartCoroutine(WinAnim());
}

// Sets the trigger two seconds after OnWin, which itself returns at once.
kg::Routine PlayerFightController::WinAnim() {
  co_await kg::seconds(2);
  SetTrigger("Win");
}

void PlayerFightController::Inspect(kg::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("attackPatternCounter", attackPatternCounter);
  v.Field("baseHP", baseHP);
  v.Field("healthPoint", healthPoint);
  v.Field("attackCD", attackCD);
  v.Field("damage", damage);
  v.Field("startGameDelayTime", startGameDelayTime);
  v.Field("isStunned", isStunned);
  v.Field("isHitting", isHitting);
  v.Field("isOnAttackCD", isOnAttackCD);
  v.Field("isDead", isDead);
  v.Field("isStartGameDelay", isStartGameDelay);
  // Listed apart from isDead because the two can differ: getHit tests this one, the opponent's
  // attack code the other.
  v.Field("knockedOut", knockedOut_);
  v.Field("HPBar", HPBar);
  v.Field("stunnedStars", stunnedStars);
  v.Field("audioSource", audioSource);
  v.Field("audioSource2", audioSource2);
  v.Field("headHitLeftPos", headHitLeftPos);
  v.Field("headHitRightPos", headHitRightPos);
  v.Field("stomachHitPos", stomachHitPos);
  v.Field("powerPunchHitPos", powerPunchHitPos);
  v.Field("hurricaneKickHitPos", hurricaneKickHitPos);
  v.Field("roundHouseKickHitPos", roundHouseKickHitPos);
  v.Field("normalHitEffect", normalHitEffect);
  v.Field("hardHitEffect", hardHitEffect);
  v.Field("kickHitStomachEffect", kickHitStomachEffect);
}
