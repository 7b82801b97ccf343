#include "content/Arena.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "clients/ClientsController.h"
#include "content/ArenaHall.h"
#include "content/Clients.h"
#include "content/CoveredFigures.h"
#include "content/CrowdReaction.h"
#include "content/FighterDresser.h"
#include "content/FigureClips.h"
#include "content/FigureRig.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/SceneKit.h"
#include "content/WorldEffects.h"
#include "fight/AutoFightController.h"
#include "fight/CameraController.h"
#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "fight/HitInfo.h"
#include "fight/OpponentFightController.h"
#include "fight/UiCountDown.h"
#include "frame/offPool.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/GameUIManager.h"
#include "gym/GymController.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Figure.h"
#include "ui/ButtonController.h"
#include "ui/DamageTrail.h"
#include "ui/FirstTimeHint.h"
#include "ui/HiddenWhen.h"
#include "ui/TapSparks.h"
#include "ui/TimedShow.h"
#include "ui/UIAnimations.h"

namespace content {

namespace {

// Where the fighters stand, in the camera rig's space: in view of both camera poses the fight
// uses (the opening one and the closing one behind the client).
constexpr kg::Vector3 kClientSpot{0, 0, -6};
// The distance of 1.2 goes with the hit points in FillFighter, which lie 1.0 in front of each
// fighter and so 0.2 short of the other one. The ring and the hall are centred at x 0.6, midway
// between the two spots; move them along if a spot changes.
constexpr kg::Vector3 kOpponentSpot{1.2f, 0, -6};

// Returns its argument so that a finished element can be hidden and stored in a controller's field
// in one expression.
kg::GameObject* HiddenElement(kg::GameObject* o) {
  o->SetActive(false);
  return o;
}

// --- Clips ---
void AddFighterClips(kg::Animator* anim, bool withFinishers) {
  for (TriggeredClip& c : FighterClips(withFinishers)) anim->AddClip(std::move(c.clip), c.trigger);
  anim->SetDefaultClip("Idle");
}

// For the client, f and c are the same object seen through two types; for the opponent, c is null.
// The receivers keep plain pointers, which fits because animator and controller are components of
// one game object. A new event constant used in a clip needs a receiver here as well.
void ConnectClipEvents(kg::Animator* anim, PlayerFightController* f, ClientFightController* c) {
  // Built once and copied into the receivers, since they outlive this call. It accompanies the
  // event's number into HitInfoFromEvent and keeps the path the object has now, even if it is
  // renamed or moved later.
  const std::string where = "the clips of " + f->gameObject()->Path();
  anim->SetEventReceiver(kHitEnemy, [f, where](const kg::AnimationEvent& e) {
    f->hitEnemy(HitInfoFromEvent(e.intParameter, where));
  });
  anim->SetEventReceiver(kDoneHitting, [f](const kg::AnimationEvent&) { f->doneHitting(); });
  anim->SetEventReceiver(kDoneStun, [f](const kg::AnimationEvent&) { f->doneStun(); });
  anim->SetEventReceiver(kShowStunnedStar,
                         [f](const kg::AnimationEvent&) { f->ShowStunnedStar(); });
  // Lets a clip start its successor on its own animator; the knock-outs use it to pass into
  // "KnockedOut".
  anim->SetEventReceiver(kPlay,
                         [anim](const kg::AnimationEvent& e) { anim->Play(e.stringParameter); });
  // The opponent stops here: its clips hold none of the events registered below.
  if (!c) return;
  anim->SetEventReceiver(kLastHitSlowMotion, [c, where](const kg::AnimationEvent& e) {
    c->lastHitSlowMotion(HitInfoFromEvent(e.intParameter, where));
  });
  anim->SetEventReceiver(kShowPowerPunchEffect,
                         [c](const kg::AnimationEvent&) { c->ShowPowerPunchEffect(); });
  anim->SetEventReceiver(kShowFinishKickEffect,
                         [c](const kg::AnimationEvent&) { c->ShowFinishKickEffect(); });
  anim->SetEventReceiver(kShowPostEffect2,
                         [c](const kg::AnimationEvent&) { c->ShowPowerPunchPostEffect2(); });
}

// --- Fighters ---
// A corner: its first look (FighterDresser keeps it up to date with the roster) and the way
// its fighter faces.
struct Look {
  const FighterLook& look;
  float facing;
};

Look ClientCorner() {
  return {ClientLook(0), 1};
}
Look OpponentCorner() {
  return {OpponentLook(0), -1};
}

void DressFor(kg::Figure* f, const Look& corner) {
  f->view = kg::FigureView::Side;
  f->facing = corner.facing;
  Dress(*f, corner.look);
}

kg::GameObject* MakeModel(kg::Scene& s, const std::string& name, kg::GameObject* fighter,
                          const Look& look, float height, float build) {
  kg::GameObject* m = MakeHidden(s, name, fighter);
  auto* f = m->AddComponent<kg::Figure>();
  DressFor(f, look);
  f->height = height;
  f->build = build;
  return m;
}

kg::AudioSource* MakeSource(kg::Scene& s, const std::string& name, kg::GameObject* parent) {
  return MakeObject(s, name, parent)->AddComponent<kg::AudioSource>();
}

// Handed back so that BuildArena can group the models by size across both fighters.
struct FighterParts {
  kg::GameObject* small;
  kg::GameObject* big;
};

// The hit effects' templates, whose pooled copies every fighter shows.
struct EffectTemplates {
  kg::GameObject* normal = nullptr;
  kg::GameObject* hard = nullptr;
  kg::GameObject* stomach = nullptr;
};

// Everything a fighter's base holds: animator, models, sounds, the points where its blows'
// effects appear (towards the other fighter, `toward` = +1 right, -1 left), stars.
FighterParts FillFighter(kg::Scene& s, PlayerFightController* f, kg::Animator* anim,
                         const Look& look, float toward, const EffectTemplates& templates) {
  kg::GameObject* go = f->gameObject();
  f->anim = anim;
  FighterParts parts{MakeModel(s, "SmallModel", go, look, 1.9f, 1),
                     MakeModel(s, "BigModel", go, look, 2.3f, 1.45f)};
  f->audioSource = MakeSource(s, "AudioSource", go);
  f->audioSource2 = MakeSource(s, "AudioSource2", go);
  const float x = 1.0f * toward;
  f->headHitLeftPos = MakeObject(s, "HeadHitLeftPos", go, {x, 1.7f, -0.1f});
  f->headHitRightPos = MakeObject(s, "HeadHitRightPos", go, {x, 1.7f, 0.1f});
  f->stomachHitPos = MakeObject(s, "StomachHitPos", go, {x, 1.1f, 0});
  f->powerPunchHitPos = MakeObject(s, "PowerPunchHitPos", go, {x, 1.6f, 0});
  f->hurricaneKickHitPos = MakeObject(s, "HurricaneKickHitPos", go, {x, 1.3f, 0});
  f->roundHouseKickHitPos = MakeObject(s, "RoundHouseKickHitPos", go, {x, 1.8f, 0});
  f->stunnedStars = MakeHidden(s, "StunnedStars", go, {0, 0.5f, 0});
  // Shown once he is down: his head then lies a body's length behind his feet.
  AddStunStars(s, f->stunnedStars, {-look.facing * 1.75f, -0.1f});
  f->normalHitEffect = templates.normal;
  f->hardHitEffect = templates.hard;
  f->kickHitStomachEffect = templates.stomach;
  return parts;
}

EffectTemplates MakeEffectTemplates(kg::Scene& s) {
  // Templates wait here, inactive; their copies are taken from the pool at the scene root,
  // shown, and switch themselves off when the sparks are over (offPool).
  kg::GameObject* templates = MakeHidden(s, "FightTemplates", nullptr);
  auto make = [&](const char* name, HitKind kind) {
    kg::GameObject* o = MakeObject(s, name, templates);
    o->AddComponent<offPool>();
    AddHitSparks(s, o, kind);
    return o;
  };
  EffectTemplates t;
  t.normal = make("NormalHitEffect", HitKind::Normal);
  t.hard = make("HardHitEffect", HitKind::Hard);
  t.stomach = make("KickHitStomachEffect", HitKind::Stomach);
  return t;
}

kg::Image* MakeHealthBar(kg::Scene& s, const std::string& name, kg::GameObject* parent, float x,
                         const std::string& label, kg::Color color) {
  // Cream with an ink rim: it stands over the dark hall.
  kg::Text* title =
      Pin(MakeText(s, name + "Name", parent, {x, 990}, {500, 70}, label, 50, palette::kCream),
          kg::Anchor::Top);
  title->bold = true;
  title->gameObject()->AddComponent<kg::Outline>()->effectColor = palette::kInk;
  kg::Image* back =
      Pin(MakeImage(s, name, parent, {x, 920}, {520, 56}, palette::kNight, "bar_background"),
          kg::Anchor::Top);
  back->raycastTarget = false;
  // Behind the bar, a light trail that runs down after each blow.
  kg::Image* trail = MakeImage(s, "Trail", back->gameObject(), {0, 0}, {500, 40},
                               {1, 0.93f, 0.75f, 0.9f}, "bar_fill");
  trail->type = kg::ImageType::Filled;
  trail->fillMethod = kg::FillMethod::Horizontal;
  trail->raycastTarget = false;
  kg::Image* fill = MakeImage(s, "Fill", back->gameObject(), {0, 0}, {500, 40}, color, "bar_fill");
  fill->type = kg::ImageType::Filled;
  fill->fillMethod = kg::FillMethod::Horizontal;
  fill->raycastTarget = false;
  auto* follows = trail->gameObject()->AddComponent<DamageTrail>();
  follows->trail = trail;
  follows->follow = fill;
  return fill;
}

// A band across the whole screen kept to its bottom edge.
kg::Image* BottomBand(kg::Image* band) {
  kg::SetAnchor(band->gameObject(), kg::Anchor::Bottom, true);
  return band;
}

// The end scale of 1 is the element's built size, so the animation leaves the layout as it was.
UIAnimations* AddPop(kg::GameObject* go) {
  auto* a = go->AddComponent<UIAnimations>();
  a->scaleUpBigDur = 0.08f;
  a->scaleDownToDesiredScaleDur = 0.08f;
  a->scaleToPos = {1, 1, 1};
  return a;
}

// --- Interface ---
// A fighter standing on a presentation card, breathing in guard.
kg::GameObject* CardFighter(kg::Scene& s, kg::GameObject* card, const Look& look) {
  kg::GameObject* o = MakeRect(s, "Fighter", card, {0, -10}, {400, 560});
  DressFor(o->AddComponent<kg::Figure>(), look);
  auto* anim = o->AddComponent<kg::Animator>();
  anim->AddClip(GuardClip());
  anim->SetDefaultClip("Guard");
  return o;
}

void BuildPresentation(kg::Scene& s, FightSceneController* fsc, FighterDresser* dresser) {
  kg::GameObject* tournament = MakeCanvas(s, "TournamentCanvas", 25);
  Fill(MakeImage(s, "Backdrop", tournament, {0, 0}, {1242, 2208}, palette::kNight, ""));
  Pin(MakeText(s, "Title", tournament, {0, 820}, {1100, 140}, "TOURNAMENT", 110, palette::kGold),
      kg::Anchor::Top)
      ->bold = true;
  fsc->tournamentCanvas = HiddenElement(tournament);

  kg::GameObject* intro = MakeCanvas(s, "IntroCanvas", 26);
  kg::GameObject* ui = Fill(MakeRect(s, "IntroFightUI", intro, {0, 0}, {1242, 2208}));
  kg::Image* clientCard =
      MakeImage(s, "ClientCard", ui, {-300, 100}, {480, 640}, palette::kSky, "client_card");
  clientCard->raycastTarget = false;
  kg::Image* opponentCard =
      MakeImage(s, "OpponentCard", ui, {300, 100}, {480, 640}, palette::kRed, "client_card");
  opponentCard->raycastTarget = false;
  // The two fighters stand on their cards in guard, facing each other across the VS.
  dresser->clientFigures.push_back(CardFighter(s, clientCard->gameObject(), ClientCorner()));
  dresser->opponentFigures.push_back(CardFighter(s, opponentCard->gameObject(), OpponentCorner()));
  kg::Text* vs = MakeText(s, "VS", ui, {0, 100}, {300, 220}, "VS", 180, palette::kGold);
  vs->bold = true;
  vs->gameObject()->AddComponent<kg::Outline>()->effectColor = palette::kInk;
  MakeText(s, "ClientName", ui, {-300, -300}, {480, 90}, "YOU", 70, palette::kCream)->bold = true;
  MakeText(s, "OpponentName", ui, {300, -300}, {480, 90}, "RIVAL", 70, palette::kCream)->bold =
      true;
  Pin(MakeText(s, "Hint", ui, {0, -700}, {1100, 90}, "Get ready!", 64, palette::kCream),
      kg::Anchor::Bottom);
  fsc->introFightUI = HiddenElement(ui);
}

// Both bars are the fill images from MakeHealthBar, ready to be used as a fighter's HPBar.
struct FightingParts {
  kg::Image* clientBar;
  kg::Image* opponentBar;
  kg::GameObject* powerButton;
  kg::GameObject* rageBar;
};

FightingParts BuildFightingUI(kg::Scene& s, FightSceneController* fsc) {
  kg::GameObject* ui = MakeCanvas(s, "FightingUI", 30);
  FightingParts p{};
  p.clientBar = MakeHealthBar(s, "ClientHPBar", ui, -320, "YOU", palette::kGreen);
  p.opponentBar = MakeHealthBar(s, "OpponentHPBar", ui, 320, "RIVAL", palette::kRed);

  // Flames round the power button while the rage bar is full; made before the button, so they
  // burn behind it and its label stays readable.
  // The health bars keep to the top of the screen, the power button and its gauge to the
  // bottom; the ring fills what lies between.
  kg::GameObject* fire =
      Pin(MakeRect(s, "FireParticle", ui, {0, -700}, {460, 460}), kg::Anchor::Bottom);
  AddButtonFlames(s, fire, 170);
  fsc->fireParticle = HiddenElement(fire);

  // The rage bar beside the button: a press on it is the full burst.
  kg::Image* rage =
      Pin(MakeImage(s, "RageBar", ui, {420, -700}, {90, 420}, palette::kNight, "bar_background"),
          kg::Anchor::Bottom);
  rage->gameObject()->AddComponent<kg::Button>()->onClick.Add("FightSceneController.tapBtn",
                                                              [fsc] { fsc->tapBtn(); });
  kg::Image* fill =
      MakeImage(s, "Fill", rage->gameObject(), {0, 0}, {70, 400}, palette::kGold, "bar_fill");
  fill->type = kg::ImageType::Filled;
  fill->fillMethod = kg::FillMethod::Vertical;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  fsc->tapBtnProgressFill = fill;
  p.rageBar = rage->gameObject();

  kg::Button* power =
      Pin(MakeButton(s, "PowerBtn", ui, {0, -700}, {340, 340}, palette::kRed), kg::Anchor::Bottom);
  power->gameObject()->GetComponent<kg::Image>()->sprite = "circle";
  kg::Text* label =
      MakeText(s, "Text", power->gameObject(), {0, 0}, {300, 120}, "POWER", 64, palette::kCream);
  label->bold = true;
  power->onClick.Add("FightSceneController.tapBtnInteraction", [fsc] { fsc->tapBtnInteraction(); });
  fsc->PowerBtn = AddPop(power->gameObject());
  p.powerButton = power->gameObject();
  // A burst at the finger for every tap that counts.
  kg::GameObject* sparks = Fill(MakeRect(s, "TapSparks", ui, {0, 0}, {1242, 2208}));
  sparks->AddComponent<TapSparks>()->when = [fsc] { return fsc->canTapNow(); };
  // The first fight explains itself once: taps punch, POWER fills the rage bar beside it.
  kg::GameObject* hint = Fill(MakeRect(s, "FirstFightHint", ui, {0, 0}, {1242, 2208}));
  kg::Image* tapPill = Pin(MakeImage(s, "TapHint", hint, {0, -455}, {900, 90},
                                     {0.13f, 0.16f, 0.32f, 0.9f}, "panel_rounded"),
                           kg::Anchor::Bottom);
  tapPill->raycastTarget = false;
  MakeText(s, "Text", tapPill->gameObject(), {0, 0}, {860, 80}, "TAP ANYWHERE TO PUNCH", 48,
           palette::kCream)
      ->bold = true;
  kg::Image* powerPill = Pin(MakeImage(s, "PowerHint", hint, {-410, -700}, {380, 170},
                                       {0.13f, 0.16f, 0.32f, 0.9f}, "panel_rounded"),
                             kg::Anchor::Bottom);
  powerPill->raycastTarget = false;
  kg::Text* powerText = MakeText(s, "Text", powerPill->gameObject(), {0, 0}, {350, 150},
                                 "TAP POWER TO FILL THE RAGE BAR", 38, palette::kCream);
  powerText->bold = true;
  hint->SetActive(false);
  auto* once = s.CreateObject("FirstFightHint")->AddComponent<FirstTimeHint>();
  once->hint = hint;
  once->key = "fightHintSeen";
  once->when = [fsc] { return fsc->canTapNow(); };
  fsc->fightingUI = HiddenElement(ui);
  // Once a fighter is down the match is decided: the rage bar and its flames go, and the
  // fallen fighter is not crossed by a gauge.
  auto* ended = s.CreateObject("FightGauges")->AddComponent<HiddenWhen>();
  ended->targets = {p.rageBar, fire};
  ended->when = [] {
    return (ClientFightController::instance && ClientFightController::instance->isDead) ||
           (OpponentFightController::instance && OpponentFightController::instance->isDead);
  };
  return p;
}

UiCountDown* BuildCountDown(kg::Scene& s, FightSceneController* fsc) {
  kg::GameObject* root = MakeCanvas(s, "CountDown", 32);
  auto* count = root->AddComponent<UiCountDown>();
  // Child 0 the number, child 1 the bar under it that fades with it.
  // The numbers count in a band of their own between the health bars and the fighters' heads,
  // never over a face. Child 0 the band, child 1 the line under the number that fades with
  // each number, then the number over both.
  constexpr float kBandY = 640;
  // Under the health bars, which keep to the top of the screen.
  Pin(MakeImage(s, "Band", root, {0, kBandY}, {1242, 320}, kg::Color::white(), "band"),
      kg::Anchor::Top)
      ->raycastTarget = false;
  Pin(MakeImage(s, "Underline", root, {0, kBandY - 145}, {420, 20}, kg::Color::white(), ""),
      kg::Anchor::Top)
      ->raycastTarget = false;
  kg::Text* number = Pin(MakeText(s, "TimeCountDown", root, {0, kBandY + 10}, {400, 270}, "3", 220,
                                  kg::Color::white()),
                         kg::Anchor::Top);
  number->bold = true;
  auto* outline = number->gameObject()->AddComponent<kg::Outline>();
  outline->effectColor = {0, 0, 0, 128.0f / 255};
  outline->effectDistance = {6, -6};
  count->timeCountDown = number->gameObject();
  fsc->countDownUI = HiddenElement(root);

  // What the count leads to, in the same band once the numbers are done.
  kg::GameObject* banner = MakeCanvas(s, "FightBanner", 33);
  Pin(MakeImage(s, "Band", banner, {0, kBandY}, {1242, 320}, kg::Color::white(), "band"),
      kg::Anchor::Top)
      ->raycastTarget = false;
  Pin(Outlined(
          MakeText(s, "Text", banner, {0, kBandY}, {1100, 300}, "FIGHT!", 200, palette::kGold)),
      kg::Anchor::Top)
      ->bold = true;
  banner->AddComponent<TimedShow>()->seconds = 0.9f;
  banner->SetActive(false);
  count->fightBanner = banner;
  return count;
}

struct ResultParts {
  kg::GameObject* claimWin;
  kg::GameObject* claimLose;
};

// Fireworks over the result, rising on both sides of the winner and bursting while it shows;
// `perSecond` rockets, `sparks` per burst.
kg::GameObject* MakeFireworks(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                              float perSecond, int sparks) {
  // Centred at -60 with a height of 1100, the area reaches from 490 down to -610. The same width
  // and height go to AddFireworks, so the two lines must be changed together.
  kg::GameObject* root = MakeRect(s, name, parent, {0, -60}, {1242, 1100});
  AddFireworks(s, root, 1242, 1100, perSecond, sparks);
  return root;
}

// A clip of the fight's set, alone (for the result screens' own figures).
kg::AnimationClip FightClip(const std::string& name) {
  for (TriggeredClip& c : FighterClips(false))
    if (c.clip.name == name) return std::move(c.clip);
  throw std::logic_error("Arena: the fight has no clip \"" + name + "\"");
}

// The result screens' bands (canvas units from the centre, y up): the header holds the
// ribbon, the stage the title and the winner or loser, the footer the reward and the claim.
// Every band is filled to within a few rows of the next: a phone shows a bare strip of
// background as a hole in the screen.
constexpr float kStageTop = 880, kFooterTop = -600;
constexpr float kRibbonY = 990, kTitleY = 790, kRewardY = -690, kClaimY = -965;

// Where the head of `clip`'s first pose is, in figure heights from the feet (x towards the
// figure's facing).
kg::Vector2 HeadAtStart(const kg::AnimationClip& clip, bool side) {
  FigureRig rig;
  rig.Pose(RigPose::Read([&](std::string_view curve) -> std::optional<float> {
             for (const kg::AnimationCurve& c : clip.curves)
               if (c.property == curve) return c.Evaluate(0);
             return std::nullopt;
           }),
           side, 1);
  return rig.Tip(FigureRig::Head);
}

// A result screen: between the header and the footer a lit stage where the client stands (his
// own figure, drawn over the dimmed ring, so the ring's camera can never hide his face behind
// his arm or the title), a soft halo behind his head, then the title.
kg::GameObject* ResultPanel(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                            const std::string& title, kg::Color color, kg::AnimationClip clip,
                            kg::FigureView view, FighterDresser* dresser) {
  kg::GameObject* panel = Fill(MakeRect(s, name, parent, {0, 0}, {1242, 2208}));
  // The stage is lit from above: spotlight shafts down to him, the hall's dark crowd low at
  // its sides. It fills what the header and the footer leave, on any screen. A loss gets the
  // same stage with the lights turned down.
  const bool won = view == kg::FigureView::Front;
  const kg::Color lights = won ? kg::Color::white() : kg::Color{0.72f, 0.76f, 0.88f, 1};
  Fill(MakeImage(s, "Stage", panel, {0, 0}, {1242, 2208}, lights, "result_stage"))->raycastTarget =
      false;
  // A close-up from the thighs up: his face large on a phone, the gloves raised clear of the
  // title; the footer's band, drawn again over him, hides his legs and feet. The figure stands
  // on the rect's bottom and is 0.9 of its height (EffectPainter).
  constexpr kg::Vector2 kRect{800, 1460};
  constexpr float kRectY = -260, kFeetY = kRectY - kRect.y / 2 + 0.04f * kRect.y;
  constexpr float kHeight = 0.9f * kRect.y;
  const kg::Vector2 head = HeadAtStart(clip, view == kg::FigureView::Side);
  const kg::Vector2 halo{head.x * ClientCorner().facing * kHeight, kFeetY + head.y * kHeight};
  MakeImage(s, "Halo", panel, halo, {600, 600}, kg::Color{color.r, color.g, color.b, 0.3f},
            "circle")
      ->raycastTarget = false;
  MakeImage(s, "HaloCore", panel, {halo.x, halo.y + 30}, {420, 420},
            kg::Color{1, 0.96f, 0.86f, 0.18f}, "circle")
      ->raycastTarget = false;
  kg::GameObject* who = MakeRect(s, "Fighter", panel, {0, kRectY}, kRect);
  auto* f = who->AddComponent<kg::Figure>();
  DressFor(f, ClientCorner());
  f->view = view;
  auto* anim = who->AddComponent<kg::Animator>();
  const std::string clipName = clip.name;
  anim->AddClip(std::move(clip));
  anim->SetDefaultClip(clipName);
  dresser->clientFigures.push_back(who);
  const float footer = kFooterTop + 1104;
  BottomBand(
      MakeImage(s, "Footer", panel, {0, -1104 + footer / 2}, {1242, footer}, palette::kNight, ""))
      ->raycastTarget = false;
  Pin(MakeText(s, "Title", panel, {0, kTitleY}, {1100, 180}, title, 150, color), kg::Anchor::Top)
      ->bold = true;
  return panel;
}

// A ribbon across the header, its word in ink.
kg::GameObject* Ribbon(kg::Scene& s, const std::string& name, kg::GameObject* parent, float width,
                       kg::Color color, const std::string& word) {
  kg::Image* ribbon =
      Pin(MakeImage(s, name, parent, {0, kRibbonY}, {width, 190}, color, "panel"), kg::Anchor::Top);
  ribbon->raycastTarget = false;
  MakeText(s, "Text", ribbon->gameObject(), {0, 0}, {width - 100, 150}, word, 90, palette::kInk)
      ->bold = true;
  return ribbon->gameObject();
}

ResultParts BuildResultScreen(kg::Scene& s, FightSceneController* fsc, FighterDresser* dresser) {
  kg::GameObject* screen = MakeCanvas(s, "ResultCanvas", 35);
  Fill(MakeImage(s, "Backdrop", screen, {0, 0}, {1242, 2208}, {0, 0, 0, 0.4f}, ""));
  // A header under the titles and a footer under the reward, over the fight's bars: the match
  // is over, its gauges go with it. The winner stands in the band between.
  const float header = 1104 - kStageTop, footer = kFooterTop + 1104;
  for (auto [name, y, h] : {std::tuple{"Header", 1104 - header / 2, header},
                            std::tuple{"Footer", -1104 + footer / 2, footer}})
    kg::SetAnchor(MakeImage(s, name, screen, {0, y}, {1242, h}, palette::kNight, "")->gameObject(),
                  y > 0 ? kg::Anchor::Top : kg::Anchor::Bottom, true)
        ->GetComponent<kg::Image>()
        ->raycastTarget = false;
  ResultParts p{};

  kg::GameObject* win = ResultPanel(s, "WinUI", screen, "YOU WIN!", palette::kGold,
                                    WinCloseUpClip(), kg::FigureView::Front, dresser);
  // Victory is gold, never the danger red.
  kg::GameObject* ribbon = Ribbon(s, "WinRibbon", win, 900, palette::kGold, "VICTORY");
  kg::GameObject* champion = Ribbon(s, "ChampionRibbon", win, 1000, palette::kGold, "CHAMPION");
  // The champion's trophy on the stage beside him, shown with the ribbon.
  MakeImage(s, "TrophyGlow", champion, {400, -300 - kRibbonY + 20}, {420, 420},
            {1, 0.84f, 0.3f, 0.35f}, "circle")
      ->raycastTarget = false;
  MakeImage(s, "Trophy", champion, {400, -300 - kRibbonY}, {300, 300}, kg::Color::white(), "trophy")
      ->raycastTarget = false;
  kg::GameObject* fireworks = MakeFireworks(s, "WinFireWork", win, 2.4f, 30);
  kg::GameObject* bigFireworks = MakeFireworks(s, "ChampionFireWork", win, 3, 36);
  fsc->winRibbon = HiddenElement(ribbon);
  fsc->championRibbon = HiddenElement(champion);
  fsc->winFireWork = HiddenElement(fireworks);
  fsc->championFireWork = HiddenElement(bigFireworks);
  // A won match counts first, then the claim pays and reloads the scene.
  kg::Button* claimWin =
      Pin(MakeButton(s, "ClaimButton", win, {0, kClaimY}, {560, 190}, palette::kGreen, "CLAIM", 80),
          kg::Anchor::Bottom);
  claimWin->onClick.Add("ClientsController.OnClientWin", [] {
    if (ClientsController::instance) ClientsController::instance->OnClientWin();
  });
  claimWin->onClick.Add("GameUIManager.claimRewardFight", [] {
    if (GameUIManager::Instance) GameUIManager::Instance->claimRewardFight(true);
  });
  p.claimWin = claimWin->gameObject();
  fsc->winUI = HiddenElement(win);

  kg::GameObject* lose = ResultPanel(s, "LoseUI", screen, "YOU LOSE", palette::kSky,
                                     FightClip("LoseResult"), kg::FigureView::Side, dresser);
  kg::Button* claimLose =
      Pin(MakeButton(s, "ClaimButton", lose, {0, kClaimY}, {560, 190}, palette::kGold, "CLAIM", 80),
          kg::Anchor::Bottom);
  claimLose->onClick.Add("GameUIManager.claimRewardFight", [] {
    if (GameUIManager::Instance) GameUIManager::Instance->claimRewardFight(false);
  });
  p.claimLose = claimLose->gameObject();
  // The loss has its ribbon where the win has its own, in the stage's cooler light.
  Ribbon(s, "LoseRibbon", lose, 900, {0.62f, 0.7f, 0.84f, 1}, "DEFEAT");
  fsc->loseUI = HiddenElement(lose);

  // Shown after a win and a loss alike, so it sits beside the two panels.
  kg::GameObject* reward =
      Pin(MakeRect(s, "Reward", screen, {0, kRewardY}, {700, 160}), kg::Anchor::Bottom);
  MakeImage(s, "Icon", reward, {-200, 0}, {120, 120}, kg::Color::white(), "icon_money")
      ->raycastTarget = false;
  kg::Text* amount =
      MakeText(s, "RewardTxt", reward, {80, 0}, {420, 140}, "0", 110, palette::kGold);
  amount->bold = true;
  amount->gameObject()->AddComponent<kg::Outline>()->effectColor = palette::kInk;
  fsc->rewardTxt = amount;
  fsc->gymCreditTxt =
      MakeText(s, "GymCreditTxt", reward, {0, -115}, {900, 60}, "", 44, palette::kCream);
  HiddenElement(screen);
  return p;
}

}  // namespace

ArenaRefs BuildArena(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud,
                     const GymWorldRefs& world) {
  (void)services;
  if (!world.cameraRig || !hud.mainCanvas || !world.gym || !world.character)
    throw std::invalid_argument(
        "BuildArena: needs the gym world (camera rig, character) and the HUD's main canvas; call "
        "BuildGymHud and BuildGymWorld first");
  kg::Camera* camera = world.camera;
  if (!camera)
    throw std::invalid_argument(
        "BuildArena: the gym world has no camera; the fight moves the gym's camera");

  ArenaRefs r;
  kg::GameObject* root = MakeObject(s, "FightSceneController", nullptr);
  FightSceneController* fsc = root->AddComponent<FightSceneController>();
  r.fightScene = fsc;
  fsc->screenCam = camera;
  fsc->mainCanvas = hud.mainCanvas;
  r.cameraShake = camera->gameObject()->AddComponent<CameraController>();

  // The gym's objects that make way for the match; the preview models stay (the match panel
  // shows them while these are hidden).
  for (kg::GameObject* child : world.gym->gameObject()->children())
    if (child->name() != "MatchInfoModels") fsc->idleElements.push_back(child);
  if (world.energyFly) fsc->idleElements.push_back(world.energyFly->gameObject());

  const EffectTemplates templates = MakeEffectTemplates(s);

  kg::GameObject* arena = MakeObject(s, "FightScene", world.cameraRig);
  r.arena = arena;
  fsc->fightScene = arena;
  const Hall hall = BuildHall(s, arena);
  // The preview's fighters stand behind the hall's back wall through the match: not drawn.
  auto* covered = root->AddComponent<CoveredFigures>();
  covered->cover = arena;
  for (const auto* side : {&world.gym->smallSizeFighters, &world.gym->bigSizeFighters})
    for (kg::GameObject* o : *side)
      if (o) covered->figures.push_back(o->GetComponent<kg::Figure>());
  kg::GameObject* map = hall.map;
  fsc->fightSceneMap = map;
  r.autoFight = MakeObject(s, "AutoFight", arena)->AddComponent<AutoFightController>();

  kg::GameObject* clientGo = MakeObject(s, "Client", arena, kClientSpot);
  auto* clientAnim = clientGo->AddComponent<kg::Animator>();
  AddFighterClips(clientAnim, true);
  auto* client = clientGo->AddComponent<ClientFightController>();
  r.client = client;
  const FighterParts clientParts = FillFighter(s, client, clientAnim, ClientCorner(), 1, templates);
  client->powerPunchPostEffect = MakeHidden(s, "PowerPunchPostEffect", clientGo, {0.9f, 1.5f, 0});
  AddHitSparks(s, client->powerPunchPostEffect, HitKind::Hard);
  client->powerPunchPostEffect2 = MakeHidden(s, "PowerPunchPostEffect2", clientGo, {0.9f, 1.2f, 0});
  AddHitSparks(s, client->powerPunchPostEffect2, HitKind::Hard);
  client->screenCam = camera->gameObject();
  // Auras behind the client while the rage bar is full.
  fsc->smallRageEff = MakeHidden(s, "SmallRageEff", clientGo, {0, 1, 0});
  AddRageFlames(s, fsc->smallRageEff, 1.9f);
  fsc->bigRageEff = MakeHidden(s, "BigRageEff", clientGo, {0, 1.2f, 0});
  AddRageFlames(s, fsc->bigRageEff, 2.3f);
  ConnectClipEvents(clientAnim, client, client);

  kg::GameObject* opponentGo = MakeObject(s, "Opponent", arena, kOpponentSpot);
  auto* opponentAnim = opponentGo->AddComponent<kg::Animator>();
  AddFighterClips(opponentAnim, false);
  auto* opponent = opponentGo->AddComponent<OpponentFightController>();
  r.opponent = opponent;
  const FighterParts opponentParts =
      FillFighter(s, opponent, opponentAnim, OpponentCorner(), -1, templates);
  opponent->cycloneEff = MakeHidden(s, "CycloneEff", opponentGo, {0, 0.2f, 0});
  AddCyclone(s, opponent->cycloneEff, 2.2f);
  ConnectClipEvents(opponentAnim, opponent, nullptr);
  client->target = opponent;
  hall.crowd->client = client;
  hall.crowd->opponent = opponent;

  fsc->smallSizePlayers = {clientParts.small, opponentParts.small};
  fsc->bigSizePlayers = {clientParts.big, opponentParts.big};

  auto* dresser = root->AddComponent<FighterDresser>();
  dresser->clientFigures = {clientParts.small, clientParts.big};
  dresser->opponentFigures = {opponentParts.small, opponentParts.big};
  BuildPresentation(s, fsc, dresser);
  const FightingParts fighting = BuildFightingUI(s, fsc);
  client->HPBar = fighting.clientBar;
  opponent->HPBar = fighting.opponentBar;
  client->powerBtn = fighting.powerButton;
  r.powerButton = fighting.powerButton;
  r.rageBar = fighting.rageBar;
  r.countDown = BuildCountDown(s, fsc);
  const ResultParts result = BuildResultScreen(s, fsc, dresser);
  r.claimWin = result.claimWin;
  r.claimLose = result.claimLose;

  arena->SetActive(false);
  return r;
}

// A separate step because BuildArena does not receive ClientsRefs. Only the arena is checked: a
// null fight button is stored as it is, and a second call simply replaces the first one's button.
void ConnectArenaToClients(ArenaRefs& arena, const ClientsRefs& clients) {
  if (!arena.fightScene)
    throw std::invalid_argument("ConnectArenaToClients: build the arena first (BuildArena)");
  arena.fightScene->fightBtn = clients.fightBtn;
}

}  // namespace content
