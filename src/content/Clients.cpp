#include "content/Clients.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "clients/ClientRewardController.h"
#include "clients/ClientUIController.h"
#include "clients/ClientsController.h"
#include "clients/GamePlayUIController.h"
#include "clients/MatchUIController.h"
#include "content/FigureClips.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/MirrorFigure.h"
#include "content/RoomBackdrop.h"
#include "content/SceneKit.h"
#include "data/CurrencyManager.h"
#include "data/RemoteFirebase.h"
#include "data/RewardVO.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/input/Input.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widgets.h"
#include "ui/ButtonController.h"
#include "ui/DragScroll.h"
#include "ui/HiddenWhen.h"
#include "ui/LeftEdge.h"

namespace content {

namespace {

constexpr kg::Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255, 1};
}

constexpr kg::Color kNoBand{0, 0, 0, 0};
constexpr kg::Color kBlueCorner = Hex(0x3b82f6);
constexpr kg::Color kRedCorner = Hex(0xb91c1c);

// Skin, hair, shirt and headband are those of each client's portrait (client_portraitN.svg),
// so a client looks the same on his card as in the gym and the ring; client 0 is the intro's
// hero in his blue, with his red gloves and headband.
constexpr std::array<FighterLook, 10> kClientLooks{{
    {Hex(0xf5c39a), Hex(0x5b3416), Hex(0x3b82f6), Hex(0xef4444), Hex(0xef4444), 0, 0},
    {Hex(0xd9a07a), Hex(0x1f1a17), Hex(0x4cc2ff), kBlueCorner, Hex(0xef4444), 1, 0},
    {Hex(0x8d5a3b), Hex(0xe0b84c), Hex(0x7ad96b), kBlueCorner, kNoBand, 4, 0},
    {Hex(0xf1d0b5), Hex(0xb5502d), Hex(0xffd23f), kBlueCorner, Hex(0xef4444), 0, 0},
    {Hex(0xc68642), Hex(0x2b2b2b), Hex(0xc98bff), kBlueCorner, kNoBand, 2, 1},
    {Hex(0xe0ac69), Hex(0x6b3e26), Hex(0xff5d8f), kBlueCorner, Hex(0xef4444), 3, 0},
    {Hex(0xa0673f), Hex(0x111111), Hex(0x3fbf6a), kBlueCorner, kNoBand, 2, 3},
    {Hex(0xf6d5c0), Hex(0xd9d0c0), Hex(0x5b6b8c), kBlueCorner, Hex(0xef4444), 0, 3},
    {Hex(0x7a4a2c), Hex(0x3a2412), Hex(0xff9f1c), kBlueCorner, kNoBand, 4, 1},
    {Hex(0xe8b48a), Hex(0x8a5a2b), Hex(0x2ec4b6), kBlueCorner, Hex(0xef4444), 1, 0},
}};

// The first is the intro's rival; the rest differ in skin, hair, face and gloves, all in the
// red corner.
constexpr std::array<FighterLook, 8> kOpponentLooks{{
    {Hex(0xc98a5e), Hex(0x1f1b2e), kRedCorner, Hex(0x111827), kNoBand, 1, 2},
    {Hex(0xf0c8a0), Hex(0xc0392b), kRedCorner, Hex(0xf8fafc), kNoBand, 3, 1},
    {Hex(0x8d5a3b), Hex(0x111111), kRedCorner, Hex(0xf59e0b), kNoBand, 2, 3},
    {Hex(0xe8b48a), Hex(0x5a3a1a), kRedCorner, Hex(0x111827), Hex(0x111827), 4, 1},
    {Hex(0x6b4226), Hex(0x222222), kRedCorner, Hex(0x7f1d1d), kNoBand, 0, 2},
    {Hex(0xf6d5c0), Hex(0xe0b84c), kRedCorner, Hex(0x111827), kNoBand, 1, 1},
    {Hex(0xa0673f), Hex(0x111111), kRedCorner, Hex(0xf8fafc), kNoBand, 3, 3},
    {Hex(0xd9a07a), Hex(0x3a2412), kRedCorner, Hex(0xf59e0b), Hex(0xffffff), 2, 2},
}};

template <size_t N>
const FighterLook& Row(const std::array<FighterLook, N>& table, int i) {
  const int n = static_cast<int>(N);
  return table[static_cast<size_t>(((i % n) + n) % n)];
}

// A card is 220 wide, so a slot of 240 leaves 20 between neighbours. Both the holder's width and
// the card places are computed from it, so they stay in step when it changes.
constexpr float kClientSlot = 240;  // width of one client button and its gap in the list
// Sets how many step marks and ticks are made. The last mark always sits at the end of the bar,
// but the others come from MatchUIController::FillFor, so the two must agree on the length of a
// tournament.
constexpr int kMatchesPerTournament = 5;

// The index is the client's row in the reward table, so reordering the names renames the clients.
constexpr std::array<const char*, 10> kClientNames{"Danny", "Marco", "Leon",  "Viktor", "Sam",
                                                   "Kenji", "Tariq", "Bruno", "Ivan",   "Rico"};

// Row 10, the first past the ten names, becomes "Client 11", so a longer reward table still gives
// each card a name.
std::string ClientName(size_t i) {
  return i < kClientNames.size() ? kClientNames[i] : "Client " + std::to_string(i + 1);
}

}  // namespace

const FighterLook& ClientLook(int clientId) {
  return Row(kClientLooks, clientId);
}

const FighterLook& OpponentLook(int match) {
  return Row(kOpponentLooks, match);
}

void Dress(kg::Figure& f, const FighterLook& look) {
  f.skin = look.skin;
  f.hair = look.hair;
  f.shorts = look.shorts;
  f.gloves = look.gloves;
  f.headband = look.headband;
  f.hairStyle = look.hairStyle;
  f.face = look.face;
}

namespace {

kg::GameObject* BuildIntroScreen(kg::Scene& s, ClientsController* roster) {
  kg::GameObject* intro = MakeCanvas(s, "IntroScreen", 40);
  // The whole screen is the control: until the intro's dialogue exists, a tap anywhere closes it.
  kg::Image* cover = IntroRoom(s, intro, "TapToStart", palette::kSky);
  Wire(cover->gameObject()->AddComponent<kg::Button>(), "ClientsController.hideIntroScreen",
       [roster] { roster->hideIntroScreen(); });
  MakeImage(s, "Trainer", cover->gameObject(), {0, 150}, {620, 820}, palette::kCream,
            "intro_trainer")
      ->raycastTarget = false;
  Pin(MakeText(s, "Title", cover->gameObject(), {0, 760}, {1100, 200}, "WELCOME TO THE GYM!", 96,
               palette::kNight),
      kg::Anchor::Top)
      ->bold = true;
  MakeText(s, "Story", cover->gameObject(), {0, -420}, {1050, 260},
           "Train your clients, win their fights, and build a team of champions.", 56,
           palette::kInk);
  Pin(MakeText(s, "TapHint", cover->gameObject(), {0, -780}, {900, 100}, "Tap anywhere to start",
               60, palette::kCream),
      kg::Anchor::Bottom);
  intro->SetActive(false);
  return intro;
}

// The name and info buttons start 210 units right of their place and StartUIAnim slides them
// in. Once a client has been unlocked the slide no longer runs, so they rest where they start:
// both places lie wholly on the canvas.
void BuildSlideIns(kg::Scene& s, kg::GameObject* canvas, ClientsController* roster,
                   GameUIManager* gm) {
  kg::Button* name = Wire(WithIcon(s,
                                   Pin(MakeButton(s, "ClientNameBtn", canvas, {421, 720},
                                                  {380, 100}, palette::kCream, "CLIENTS", 46),
                                       kg::Anchor::Top),
                                   "client_portrait"),
                          "GameUIManager.ShowChampionPanel", [gm] { gm->ShowChampionPanel(); });
  roster->clientNameBtn = name->gameObject()->AddComponent<GamePlayUIController>();
  kg::Button* info =
      Wire(WithIcon(s,
                    Pin(MakeButton(s, "BtnInfo", canvas, {551, 590}, {100, 100}, palette::kSky),
                        kg::Anchor::Top),
                    "trophy"),
           "GameUIManager.ShowMatchPanel", [gm] { gm->ShowMatchPanel(); });
  roster->btnInfo = info->gameObject()->AddComponent<GamePlayUIController>();
  roster->btnInfo->nameMoveDelayTime = 1.15f;  // a beat after the name button
}

// In a row 1060 wide, a number at x = 350 spans 200 to 500, and one at -350 mirrors it. Both stay
// clear of the centred label, which ends at 180.
kg::Text* StatText(kg::Scene& s, const std::string& name, kg::GameObject* row, float x) {
  kg::Text* t = MakeText(s, name, row, {x, 0}, {300, 90}, "0", 64, palette::kCream);
  t->bold = true;
  return t;
}

// A preview fighter on the panel's stage, mirroring the world's model of him (GymWorld.cpp
// builds those, before the clients); without them (a partial scene) he stands in his first
// look.
void PreviewFighter(kg::Scene& s, kg::GameObject* panel, const std::string& who, float x,
                    float facing) {
  kg::GameObject* o = MakeRect(s, who + "Figure", panel, {x, 230}, {420, 560});
  auto* f = o->AddComponent<kg::Figure>();
  f->view = kg::FigureView::Side;
  f->facing = facing;
  Dress(*f, facing > 0 ? ClientLook(0) : OpponentLook(0));
  auto* guard = o->AddComponent<kg::Animator>();
  guard->AddClip(GuardClip());
  guard->SetDefaultClip("Guard");
  auto* mirror = o->AddComponent<MirrorFigure>();
  mirror->small = s.Find("Gym/MatchInfoModels/Small" + who);
  mirror->big = s.Find("Gym/MatchInfoModels/Big" + who);
}

void BuildPreview(kg::Scene& s, kg::GameObject* panel, MatchUIController* m) {
  PreviewFighter(s, panel, "Client", -330, 1);
  PreviewFighter(s, panel, "Opponent", 330, -1);
  Outlined(MakeText(s, "YouLabel", panel, {-330, 560}, {420, 90}, "YOU", 64, palette::kGold))
      ->bold = true;
  Outlined(
      MakeText(s, "OpponentLabel", panel, {330, 560}, {420, 90}, "OPPONENT", 64, palette::kRed))
      ->bold = true;
  kg::Image* stats =
      Pin(MakeImage(s, "Stats", panel, {0, -420}, {1100, 380}, palette::kNight, "panel_rounded"),
          kg::Anchor::Bottom);
  stats->raycastTarget = false;
  struct Row {
    const char* name;
    const char* label;
    float y;
    kg::Text** client;
    kg::Text** opponent;
  };
  const Row rows[] = {
      {"Damage", "DAMAGE", 110, &m->ClientAtkDmg, &m->OpponentAtkDmg},
      {"Speed", "SPEED", 0, &m->ClientAtkSpeed, &m->OpponentAtkSpeed},
      {"Health", "HEALTH", -110, &m->ClientHP, &m->OpponentHP},
  };
  for (const Row& r : rows) {
    kg::GameObject* row = MakeRect(s, r.name, stats->gameObject(), {0, r.y}, {1060, 100});
    MakeText(s, "Label", row, {0, 0}, {360, 80}, r.label, 48, palette::kSky);
    *r.client = StatText(s, std::string("Client") + r.name, row, -350);
    *r.opponent = StatText(s, std::string("Opponent") + r.name, row, 350);
  }
  m->colorMin = palette::kRed;
  m->colorMax = palette::kGreen;
  m->colorTrungGian = palette::kGold;
}

// Five steps along the bar: after k wins the fill reaches step k.
void BuildTournament(kg::Scene& s, kg::GameObject* panel, MatchUIController* m) {
  constexpr float kBarWidth = 900;
  kg::GameObject* t = Pin(MakeRect(s, "Tournament", panel, {0, 800}, {1100, 160}), kg::Anchor::Top);
  Outlined(MakeText(s, "Title", t, {0, 70}, {900, 70}, "TOURNAMENT", 48, palette::kCream));
  MakeImage(s, "BarBackground", t, {-50, -20}, {kBarWidth, 44}, {1, 1, 1, 0.25f}, "bar")
      ->raycastTarget = false;
  m->fillTournament =
      MakeImage(s, "FillTournament", t, {-50, -20}, {kBarWidth, 44}, palette::kGold, "bar");
  m->fillTournament->type = kg::ImageType::Filled;
  m->fillTournament->fillMethod = kg::FillMethod::Horizontal;
  m->fillTournament->fillAmount = 0;
  m->fillTournament->raycastTarget = false;
  for (int i = 0; i < kMatchesPerTournament; ++i) {
    const float at = i + 1 < kMatchesPerTournament ? MatchUIController::FillFor(i + 1) : 1.f;
    const float x = -50 - kBarWidth / 2 + kBarWidth * at;
    kg::Image* step =
        MakeImage(s, "Step" + std::to_string(i), t, {x, -20}, {70, 70}, palette::kNight, "circle");
    step->raycastTarget = false;
    kg::Image* tick =
        MakeImage(s, "Tick", step->gameObject(), {0, 0}, {56, 56}, palette::kGreen, "tick");
    tick->raycastTarget = false;
    tick->gameObject()->SetActive(false);
    m->tick.push_back(tick->gameObject());
  }
  kg::Image* trophy = MakeImage(s, "ChamThan", t, {480, -20}, {110, 110}, palette::kGold, "trophy");
  trophy->raycastTarget = false;
  m->chamThan = trophy->gameObject();
  m->chamThan->SetActive(false);
}

kg::GameObject* BuildMatchPanel(kg::Scene& s, GameUIManager* gm, ClientsRefs& refs) {
  kg::GameObject* panel = MakeCanvas(s, "MatchPanel", 20);
  // A stage of its own over the gym (it takes the taps meant for the gym too): the game's blue,
  // a warm light where the two fighters stand in guard, a floor under them.
  Fill(MakeImage(s, "Backdrop", panel, {0, 0}, {1242, 2208}, kg::Color{0.24f, 0.3f, 0.55f, 1}, ""))
      ->raycastTarget = true;
  for (auto [name, y, size, color] :
       {std::tuple{"Light", 250.0f, 1150.0f, kg::Color{0.31f, 0.38f, 0.66f, 1}},
        std::tuple{"LightCore", 260.0f, 760.0f, kg::Color{0.38f, 0.46f, 0.75f, 1}}})
    MakeImage(s, name, panel, {0, y}, {size, size * 0.72f}, color, "circle")->raycastTarget = false;
  MakeImage(s, "Floor", panel, {0, -20}, {1000, 120}, kg::Color{0.16f, 0.2f, 0.4f, 1}, "circle")
      ->raycastTarget = false;
  auto* m = panel->AddComponent<MatchUIController>();
  refs.match = m;
  // The title, the close button and the tournament keep to the top of the screen, the stats
  // and the buttons to the bottom; the two fighters stand in the middle.
  Pin(Outlined(
          MakeText(s, "Title", panel, {0, 980}, {800, 110}, "NEXT MATCH", 80, palette::kCream)),
      kg::Anchor::Top)
      ->bold = true;
  Wire(Pin(MakeButton(s, "CloseButton", panel, {530, 980}, {110, 110}, palette::kRed, "X"),
           kg::Anchor::Top),
       "GameUIManager.HideMatchPanel", [gm] { gm->HideMatchPanel(); });
  BuildTournament(s, panel, m);
  BuildPreview(s, panel, m);

  kg::Image* fight =
      Pin(MakeImage(s, "FightBtn", panel, {0, -720}, {560, 160}, palette::kGreen, "button"),
          kg::Anchor::Bottom);
  MakeText(s, "Text", fight->gameObject(), {0, 0}, {560, 160}, "FIGHT!", 80, palette::kInk)->bold =
      true;
  refs.fightBtn = fight->gameObject()->AddComponent<ButtonController>();
  m->fightBtn = fight->gameObject();
  // Where the fight button was, once this client has beaten his tournament: why it is gone.
  kg::Image* done = Pin(MakeImage(s, "ChampionNote", panel, {0, -720}, {900, 160},
                                  {0.13f, 0.16f, 0.32f, 0.92f}, "panel_rounded"),
                        kg::Anchor::Bottom);
  done->raycastTarget = false;
  MakeText(s, "Text", done->gameObject(), {0, 0}, {860, 140},
           "CHAMPION! Pick your new client to fight on", 48, palette::kGold)
      ->bold = true;
  done->gameObject()->SetActive(false);
  auto* note = panel->AddComponent<HiddenWhen>();
  note->standIns = {done->gameObject()};
  note->when = [m] { return m->fightBtn && !m->fightBtn->activeSelf(); };

  kg::GameObject* shortcuts =
      Pin(MakeRect(s, "Shortcuts", panel, {0, -920}, {1242, 120}), kg::Anchor::Bottom);
  Wire(MakeButton(s, "BtnArm", shortcuts, {-380, 0}, {340, 110}, palette::kGold, "ARM"),
       "MatchUIController.btnArm", [m] { m->btnArm(); });
  Wire(MakeButton(s, "BtnLeg", shortcuts, {0, 0}, {340, 110}, palette::kGold, "LEG"),
       "MatchUIController.btnLeg", [m] { m->btnLeg(); });
  Wire(MakeButton(s, "BtnBody", shortcuts, {380, 0}, {340, 110}, palette::kGold, "BODY"),
       "MatchUIController.btnBody", [m] { m->btnBody(); });
  panel->SetActive(false);
  return panel;
}

void BuildClientList(kg::Scene& s, GameUIManager* gm, DataManager* data, ClientsRefs& refs) {
  kg::GameObject* page = gm->championPanel;
  if (!page)
    throw std::logic_error(
        "BuildClients: the HUD has no champion page (GameUIManager.championPanel); build the HUD "
        "first");

  // One button per client: the reward table has one row per client, and its rows are read
  // here because the buttons' countdowns are set up before the tables are parsed into the scene.
  const std::vector<DataReward> rewards =
      RewardVO().GetArrRewards(RemoteFirebase::DefaultText("dataReward"));
  const float width = kClientSlot * static_cast<float>(rewards.size());

  // As wide as the page, the cards from its left edge: a wider screen shows more clients.
  kg::GameObject* view = kg::SetAnchor(MakeRect(s, "ClientScrollView", page, {0, 0}, {1242, 280}),
                                       kg::Anchor::Middle, true);
  auto* scroll = view->AddComponent<kg::ScrollRect>();
  kg::GameObject* holder = MakeRect(s, "ButtonHolder", view,
                                    {(width - kg::Screen::kReferenceWidth) / 2, 0}, {width, 280});
  holder->AddComponent<LeftEdge>();
  scroll->content = holder;
  view->AddComponent<DragScroll>();
  auto* list = view->AddComponent<ClientUIController>();
  list->buttonHolder = holder;
  refs.clientList = list;

  for (size_t i = 0; i < rewards.size(); ++i) {
    const int client = static_cast<int>(i);
    const float x = -width / 2 + kClientSlot / 2 + kClientSlot * static_cast<float>(i);
    kg::Image* card = MakeImage(s, "Client" + std::to_string(i), holder, {x, 0}, {220, 260},
                                palette::kCream, "client_card");
    kg::GameObject* go = card->gameObject();
    Wire(go->AddComponent<kg::Button>(), "DataManager.changeClient",
         [data, client] { data->changeClient(client); });
    MakeImage(s, "Portrait", go, {0, 72}, {96, 96}, palette::kSky,
              "client_portrait" + std::to_string(i))
        ->raycastTarget = false;
    MakeText(s, "Name", go, {0, 0}, {210, 44}, ClientName(i), 36, palette::kInk)->bold = true;

    kg::Image* alert =
        MakeImage(s, "NotificationAlert", go, {90, 110}, {56, 56}, palette::kRed, "circle");
    alert->raycastTarget = false;
    MakeText(s, "Text", alert->gameObject(), {0, 0}, {56, 56}, "!", 40, palette::kCream)->bold =
        true;
    alert->gameObject()->SetActive(false);
    list->notificationAlerts.push_back(alert->gameObject());

    // A locked client still shows who he is: his portrait dimmed, a lock badge in the corner.
    kg::Image* lock =
        MakeImage(s, "Locked", go, {0, 72}, {104, 104}, {0.13f, 0.16f, 0.32f, 0.6f}, "circle");
    lock->raycastTarget = false;
    MakeImage(s, "Badge", lock->gameObject(), {-76, 26}, {60, 60}, kg::Color::white(), "lock_badge")
        ->raycastTarget = false;
    lock->gameObject()->SetActive(false);
    list->lockedMarks.push_back(lock->gameObject());

    // The reward control: its own object, so a locked client's control can be hidden whole.
    const DataReward& row = rewards[i];
    kg::Image* rewardImg =
        MakeImage(s, "RewardBtn", go, {0, -95}, {200, 60}, palette::kGreen, "button");
    kg::GameObject* rewardGo = rewardImg->gameObject();
    auto* reward = rewardGo->AddComponent<ClientRewardController>();
    reward->rewardBtn = rewardGo->AddComponent<kg::Button>();
    // Unusable until the first frame's readiness test makes it usable and writes "Claim".
    reward->rewardBtn->interactable = false;
    Wire(reward->rewardBtn, "ClientRewardController.rewardClaim",
         [reward] { reward->rewardClaim(); });
    reward->rewardImgFill =
        MakeImage(s, "RewardFill", rewardGo, {0, 0}, {200, 60}, {1, 1, 1, 0.3f}, "bar");
    reward->rewardImgFill->type = kg::ImageType::Filled;
    reward->rewardImgFill->raycastTarget = false;
    reward->rewardTxt =
        MakeText(s, "RewardTxt", rewardGo, {0, 0}, {190, 56}, "00:00:00", 34, palette::kInk);
    // Outlined: it reads on the cream card and on the chosen client's darker one alike.
    reward->cashText = Outlined(
        MakeText(s, "CashText", rewardGo, {0, 50}, {200, 36},
                 CurrencyManager::Convert(static_cast<double>(row.rewardMPS) * row.rewardCD), 32,
                 palette::kGold));
    reward->cashText->bold = true;
    reward->setupInfo(static_cast<float>(row.rewardCD), client);
    list->rewardControls.push_back(reward);
    refs.clientButtons.push_back(go);
    refs.rewards.push_back(reward);
  }
}

}  // namespace

ClientsRefs BuildClients(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud) {
  if (!hud.hud || !hud.mainCanvas || !services.dataManager)
    throw std::logic_error(
        "BuildClients: needs the services and the HUD; call BuildGymServices and BuildGymHud "
        "first");
  ClientsRefs refs;
  GameUIManager* gm = hud.hud;
  refs.clients = s.CreateObject("ClientsController")->AddComponent<ClientsController>();
  refs.introScreen = BuildIntroScreen(s, refs.clients);
  refs.clients->introScreen = refs.introScreen;

  BuildSlideIns(s, hud.mainCanvas, refs.clients, gm);
  // A go-button: green, with the match's icon.
  refs.matchButton = Wire(WithIcon(s,
                                   Pin(MakeButton(s, "MatchButton", hud.mainCanvas, {400, 860},
                                                  {360, 90}, palette::kGreen, "MATCH", 52),
                                       kg::Anchor::Top),
                                   "trophy"),
                          "GameUIManager.ShowMatchPanel", [gm] { gm->ShowMatchPanel(); })
                         ->gameObject();

  refs.matchPanel = BuildMatchPanel(s, gm, refs);
  gm->matchPanel = refs.matchPanel;
  BuildClientList(s, gm, services.dataManager, refs);
  return refs;
}

}  // namespace content
