#include "content/Story.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "clients/ClientsController.h"
#include "content/Clients.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/RoomBackdrop.h"
#include "content/SceneKit.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/ExerciseBarController.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/PopupSetting.h"
#include "gym/SettingsPopupController.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Services.h"
#include "platform/store/AppSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "story/IntroController.h"
#include "story/TutorialManager.h"
#include "story/TypeWriterEffect.h"
#include "ui/LeftEdge.h"
#include "ui/SpeakerLife.h"
#include "ui/TapHint.h"
#include "ui/UIAnimations.h"

namespace content {

namespace {

constexpr kg::Vector2 kScreen{1242, 2208};
constexpr kg::Color kShade{0, 0, 0, 0.55f};
constexpr kg::Color kClear{0, 0, 0, 0};
// Where the match-preview step's hand touches the match button: at its top edge, right of its
// label (the level bar lies above; the clients' button below).
constexpr kg::Vector2 MatchTip(kg::Vector2 centre, kg::Vector2 size) {
  return {centre.x + size.x / 2 - 50, centre.y + size.y / 2 - 18};
}

kg::Button* ButtonOf(kg::GameObject* go, const char* what) {
  kg::Button* b = go ? go->GetComponent<kg::Button>() : nullptr;
  if (!b)
    throw std::logic_error(std::string("BuildStory: ") + what +
                           " has no Button; build the HUD and the world before the story");
  return b;
}

// Decoration never catches the pointer: the tutorial lies over the controls it points at.
kg::Image* Deco(kg::Image* img) {
  img->raycastTarget = false;
  return img;
}

// --- Intro ----------------------------------------------------------------------------------

struct Speaker {
  UIAnimations* character;
  kg::Image* picture;
  kg::Text* text;
  UIAnimations* arrow;
  kg::GameObject* eyelids;
  kg::GameObject* mouth;
};

// A look drawn over the whole picture, in its frame, so it sits on the face whatever the size;
// a child of the picture, it breathes and nods with it. Hidden until the intro shows it.
kg::GameObject* MakeFacePart(kg::Scene& s, kg::GameObject* picture, const std::string& name,
                             const std::string& sprite) {
  kg::GameObject* go =
      Deco(MakeImage(s, name, picture, {0, 0}, {680, 680}, kg::Color::white(), sprite))
          ->gameObject();
  go->SetActive(false);
  return go;
}

// A character off-screen at `startX`, his picture and, above it, his speech box with its bobbing
// "next" arrow; the box slides with him. `face` names his eyelids' and open mouth's sprites
// (`face`_blink and `face`_talk), drawn for every picture he may wear.
Speaker MakeSpeaker(kg::Scene& s, kg::GameObject* screen, const std::string& name,
                    const std::string& who, float startX, const std::string& sprite,
                    const std::string& face, kg::Color tint, kg::Color box) {
  // Standing as far above the bottom edge on any screen, waiting beside its side edge.
  const float x = startX * kg::Screen::width() / kg::Screen::kReferenceWidth;
  kg::GameObject* go = Pin(MakeRect(s, name, screen, {x, -480}, {680, 680}), kg::Anchor::Bottom);
  auto* character = go->AddComponent<UIAnimations>();
  character->easeType = kg::Ease::OutCubic;
  kg::Image* picture = Deco(MakeImage(s, "Picture", go, {0, 0}, {680, 680}, tint, sprite));
  kg::GameObject* eyelids = MakeFacePart(s, picture->gameObject(), "Eyelids", face + "_blink");
  kg::GameObject* mouth = MakeFacePart(s, picture->gameObject(), "Mouth", face + "_talk");
  kg::Image* speech = Deco(MakeImage(s, "SpeechBox", go, {0, 600}, {1000, 400}, box, "speech_box"));
  kg::Text* text =
      MakeText(s, "Text", speech->gameObject(), {0, 20}, {900, 320}, "", 52, palette::kInk);
  text->alignment = kg::TextAnchor::UpperLeft;
  kg::Image* arrowImg = Deco(MakeImage(s, "Arrow", speech->gameObject(), {430, -150}, {60, 60},
                                       palette::kInk, "arrow_down"));
  auto* arrow = arrowImg->gameObject()->AddComponent<UIAnimations>();
  // Who speaks, on the box, standing on its top edge clear of the first line.
  kg::Image* tag = Deco(MakeImage(s, "NameTag", speech->gameObject(), {-330, 225}, {300, 80},
                                  palette::kNight, "panel_rounded"));
  MakeText(s, "Name", tag->gameObject(), {0, 0}, {280, 70}, who, 40, palette::kCream)->bold = true;
  auto* life = go->AddComponent<SpeakerLife>();
  life->picture = picture->gameObject();
  life->box = speech->gameObject();
  life->text = text;
  speech->gameObject()->SetActive(false);
  return {character, picture, text, arrow, eyelids, mouth};
}

void BuildIntro(kg::Scene& s, StoryRefs& refs) {
  kg::GameObject* screen = MakeCanvas(s, "IntroDialogue", 40);
  Deco(IntroRoom(s, screen, "Background", palette::kSky));
  auto* intro = screen->AddComponent<IntroController>();
  // Three people who look like who they are: the eager newcomer in blue, the trainer (a woman:
  // she is "Ms.trainer"), and the champion, bigger, in red, sneering while he mocks.
  const Speaker kickboxer = MakeSpeaker(s, screen, "Kickboxer", "KICKBOXER", -1240, "intro_hero",
                                        "intro_hero", kg::Color::white(), kg::Color::white());
  const Speaker trainer = MakeSpeaker(s, screen, "Trainer", "TRAINER", 1240, "intro_trainer",
                                      "intro_trainer", kg::Color::white(), palette::kCream);
  const Speaker champion =
      MakeSpeaker(s, screen, "Champion", "CHAMPION", 1240, "intro_rival", "intro_rival",
                  kg::Color::white(), kg::Color{1, 0.86f, 0.86f});
  // Quick turns: the next speaker is on his way in while the last one leaves, so the screen is
  // never left without one.
  intro->moveDur = 0.45f;
  intro->dialogueDelay = 0.1f;
  intro->kickboxer = kickboxer.character;
  intro->kickboxerText = kickboxer.text;
  intro->trainer = trainer.character;
  intro->trainerText = trainer.text;
  intro->trainerImg = trainer.picture;
  intro->trainerSprites = {"intro_trainer", "intro_trainer_stern"};
  intro->champion = champion.character;
  intro->championText = champion.text;
  intro->dialougeArrows = {kickboxer.arrow, trainer.arrow, champion.arrow};
  // In Person's order.
  intro->eyelids = {kickboxer.eyelids, trainer.eyelids, champion.eyelids};
  intro->mouths = {kickboxer.mouth, trainer.mouth, champion.mouth};
  // Last, so it lies over everything: the whole screen is the intro's one control.
  kg::Image* tap = Fill(MakeImage(s, "TapArea", screen, {0, 0}, kScreen, kClear, ""));
  Wire(tap->gameObject()->AddComponent<kg::Button>(), "IntroController.introClicked",
       [intro] { intro->introClicked(); });
  screen->SetActive(false);
  refs.intro = intro;
  refs.introScreen = screen;
}

// --- Tutorial -------------------------------------------------------------------------------

// Where a pointer panel stands so that its hand's tip is at `tip`: the hand lies beside what
// it points at, above it (pointing down) or below it (pointing up), never over its middle.
constexpr float kHand = 130;
kg::Vector2 PointerPlace(kg::Vector2 tip, bool fromAbove) {
  return {tip.x, tip.y + (fromAbove ? kHand / 2 : -kHand / 2)};
}

// A panel with a pointing hand whose tip is at `tip` (HUD canvas units), tapping at it, and a
// line of text beside the hand.
kg::GameObject* MakePointer(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                            kg::Vector2 tip, bool fromAbove, const std::string& label,
                            kg::Text** text, float textY = 95, bool backed = false) {
  kg::GameObject* panel = MakeRect(s, name, parent, PointerPlace(tip, fromAbove), {300, 160});
  kg::Image* hand = Deco(MakeImage(s, "Hand", panel, {0, 0}, {kHand, kHand}, kg::Color::white(),
                                   fromAbove ? "pointer_hand_down" : "pointer_hand"));
  auto* tapping = hand->gameObject()->AddComponent<TapHint>();
  tapping->direction = fromAbove ? -1.0f : 1.0f;
  tapping->depth = 16;  // pressed in, the hand still leaves the control's middle free
  // Over the busy gym (not over a panel of the HUD) the hint reads on a backing of its own.
  if (backed)
    Deco(MakeImage(s, "Backing", panel, {0, textY}, {560, 76}, {0.13f, 0.16f, 0.32f, 0.88f},
                   "panel_rounded"));
  kg::Text* t = MakeText(s, "Text", panel, {0, textY}, {520, 60}, label, 44, palette::kCream);
  t->bold = true;
  t->gameObject()->AddComponent<kg::Outline>()->effectColor = palette::kInk;
  if (text) *text = t;
  panel->SetActive(false);
  return panel;
}

// Four shades around a hole; they only darken (they never catch the pointer), since the mask
// stays over the screen until the step after the match preview.
void FitMask(kg::GameObject* mask, kg::Vector2 holeCentre, kg::Vector2 holeSize) {
  const float left = holeCentre.x - holeSize.x / 2, right = holeCentre.x + holeSize.x / 2;
  const float bottom = holeCentre.y - holeSize.y / 2, top = holeCentre.y + holeSize.y / 2;
  const float w = kScreen.x / 2, h = kScreen.y / 2;
  struct Piece {
    const char* name;
    float x0, y0, x1, y1;
  };
  const Piece pieces[] = {{"Top", -w, top, w, h},
                          {"Bottom", -w, -h, w, bottom},
                          {"Left", -w, bottom, left, top},
                          {"Right", right, bottom, w, top}};
  for (const Piece& p : pieces) {
    kg::GameObject* go = mask->FindChild(p.name);
    if (!go) continue;
    go->transform().SetLocalPosition({(p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2, 0});
    go->GetComponent<kg::RectTransform>()->sizeDelta = {p.x1 - p.x0, p.y1 - p.y0};
  }
}

void BuildTutorial(kg::Scene& s, GameUIManager* gm, const GymHudRefs& hud, StoryRefs& refs) {
  kg::GameObject* root = Fill(MakeRect(s, "Tutorial", gm->mainCanvas, {0, 0}, kScreen));
  auto* tm = s.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  refs.tutorial = tm;

  kg::GameObject* mask = Fill(MakeRect(s, "Mask", root, {0, 0}, kScreen));
  for (const char* piece : {"Top", "Bottom", "Left", "Right"})
    Deco(MakeImage(s, piece, mask, {0, 0}, {10, 10}, kShade, ""));
  FitMask(mask, {400, 860}, {380, 110});
  // The hole is at the match button, which keeps to the top of the screen: the shades beside
  // and above it go with it, the one below grows.
  // The shades above and below run across a wider screen too.
  for (const char* piece : {"Left", "Right"}) Pin(mask->FindChild(piece), kg::Anchor::Top);
  kg::SetAnchor(mask->FindChild("Top"), kg::Anchor::Top, true);
  kg::SetAnchor(mask->FindChild("Bottom"), kg::Anchor::Stretch, true);
  mask->SetActive(false);
  tm->mask = mask;
  refs.mask = mask;

  // What each step points at, in the HUD's layout: the character in the middle of the gym,
  // the weight and speed buttons of the open page (from above: below them lie the tabs), the
  // next exercise's card, the level bar, the match button and the clients' tab. Each tip rests
  // just inside its control's edge, off its label.
  tm->startPanel =
      MakePointer(s, root, "StartPanel", {70, 60}, false, "", &tm->textTutTap, 410, true);
  // The hands keep to the edge their controls keep to.
  tm->tutorialWeight =
      Pin(MakePointer(s, root, "TutorialWeight", {410, -658}, true, "", &tm->textTutWeight),
          kg::Anchor::Bottom);
  tm->tutorialSpeed =
      Pin(MakePointer(s, root, "TutorialSpeed", {-190, -658}, true, "", &tm->textTutSpeed),
          kg::Anchor::Bottom);
  tm->tutorialExercise =
      Pin(MakePointer(s, root, "TutorialExercise", {ExerciseBarController::SlotX(1) + 60, -880},
                      true, "", &tm->textTutExercise),
          kg::Anchor::Bottom);
  // The exercise list starts at the screen's left edge, however wide the screen.
  tm->tutorialExercise->AddComponent<LeftEdge>();
  tm->tutorialLevel =
      Pin(MakePointer(s, root, "TutorialLevel", {60, 950}, false, "", &tm->textTutLevel),
          kg::Anchor::Top);
  tm->tutorialMatchInfo = Pin(
      MakePointer(s, root, "TutorialMatchInfo", MatchTip({400, 860}, {360, 90}), true, "", nullptr),
      kg::Anchor::Top);
  tm->tutorialNewClient =
      Pin(MakePointer(s, root, "TutorialNewClient", {-160, -785}, true, "", nullptr),
          kg::Anchor::Bottom);

  // Only darkens: it comes and goes on its own timers (0.6 s), and a control pressed in that
  // moment should still work rather than be swallowed by a shade.
  kg::Image* black =
      Fill(Deco(MakeImage(s, "BlackScreen", root, {0, 0}, kScreen, {0, 0, 0, 0.5f}, "")));
  black->gameObject()->SetActive(false);
  tm->blackScreen = black->gameObject();

  // Off-screen right until a step calls him in; child 0 is the picture that is mirrored when he
  // enters from the left, child 1 the speech box, which is not.
  kg::GameObject* trainer = MakeRect(s, "Trainer", root, {1240, 300}, {420, 600});
  tm->trainer = trainer->AddComponent<UIAnimations>();
  tm->trainer->easeType = kg::Ease::OutCubic;
  // The bust with the speech box above it stands beside the character, never over him, and
  // below the client buttons: mirroring the picture holder for the steps where she enters from
  // the left moves both to his other side.
  kg::GameObject* picture = MakeRect(s, "Picture", trainer, {0, 0}, {420, 600});
  // 240 from the trainer's place: the box keeps a margin from the screen's edge on either side.
  Deco(MakeImage(s, "Bust", picture, {240, -190}, {320, 320}, kg::Color::white(), "intro_trainer"));
  kg::Image* box = Deco(
      MakeImage(s, "SpeechBox", picture, {240, 110}, {400, 240}, palette::kCream, "speech_box"));
  tm->trainerText =
      MakeText(s, "TrainerText", box->gameObject(), {0, 20}, {360, 180}, "", 44, palette::kInk);
  kg::Image* arrow = Deco(MakeImage(s, "DialogueArrow", box->gameObject(), {165, -98}, {40, 40},
                                    palette::kInk, "arrow_down"));
  tm->dialogueArrow = arrow->gameObject()->AddComponent<UIAnimations>();
}

// The dimming layer and every popup of the HUD lie above the tutorial and the HUD's own
// controls, whichever builder made them; the dimmer moves under whichever popup is shown.
void PopupsOnTop(GameUIManager* gm, const GymHudRefs& hud) {
  kg::GameObject* canvas = gm->mainCanvas;
  // The money flies above the tutorial's hints, below every popup.
  if (hud.effectLayer) hud.effectLayer->SetAsLastSibling();
  if (hud.dimmer) hud.dimmer->SetAsLastSibling();
  kg::GameObject* unlock = hud.exerciseBar ? hud.exerciseBar->popupUnlock : nullptr;
  for (kg::GameObject* popup : {gm->levelUpPopup, gm->popupEnergy, gm->popupExit, gm->popupOffline,
                                hud.welcomeBack, unlock, gm->popupSetting, gm->settingsPopup})
    if (popup && popup->parent() == canvas) popup->SetAsLastSibling();
}

// Each step's control keeps its own action and, while its step is current, advances the
// tutorial; the binding is added after the control's own, so the action comes first.
void WireStepControl(kg::Button* control, TutorialManager* tm, int step) {
  Wire(control, "TutorialManager.OnClickTapPlayer", [tm, step] { tm->OnStepControlUsed(step); });
}

void WireTutorialControls(GameUIManager* gm, const GymWorldRefs& world, TutorialManager* tm) {
  for (PartManager* part :
       {static_cast<PartManager*>(world.arm), static_cast<PartManager*>(world.leg),
        static_cast<PartManager*>(world.body)}) {
    if (!part) continue;
    if (part->buttonWeight) WireStepControl(part->buttonWeight, tm, 1);
    if (part->buttonSpeed) WireStepControl(part->buttonSpeed, tm, 2);
  }
  if (gm->championSelectImg)
    WireStepControl(ButtonOf(gm->championSelectImg->gameObject(), "the champions tab"), tm, 5);
}

// --- Settings popups ------------------------------------------------------------------------

// One switch of the audio popup: a track that takes the taps, the knob at +-69 and the two
// labels on the side the knob leaves free.
kg::Button* MakeAudioSwitch(kg::Scene& s, kg::GameObject* box, const std::string& name, float y,
                            SettingsPopupController* c, bool music) {
  MakeText(s, name + "Label", box, {-220, y}, {360, 100}, music ? "MUSIC" : "SOUND", 60,
           palette::kInk)
      ->bold = true;
  kg::Image* track =
      MakeImage(s, name + "Switch", box, {200, y}, {260, 110}, palette::kGreen, c->shapeOn);
  kg::GameObject* t = track->gameObject();
  kg::Text* onText = MakeText(s, "OnTxt", t, {-50, 0}, {120, 80}, "ON", 44, palette::kCream);
  kg::Text* offText = MakeText(s, "OffTxt", t, {50, 0}, {120, 80}, "OFF", 44, palette::kCream);
  onText->bold = offText->bold = true;
  kg::GameObject* on = onText->gameObject();
  kg::GameObject* off = offText->gameObject();
  off->SetActive(false);
  kg::Image* knob =
      Deco(MakeImage(s, "Knob", t, {69, 0}, {100, 100}, kg::Color::white(), c->btnOn));
  if (music) {
    c->shapeMusic = track;
    c->btnMusic = knob;
    c->musicOnTxt = on;
    c->musicOffTxt = off;
    return Wire(t->AddComponent<kg::Button>(), "SettingsPopupController.musicInteract",
                [c] { c->musicInteract(); });
  }
  {
    c->shapeSound = track;
    c->btnSound = knob;
    c->soundOnTxt = on;
    c->soundOffTxt = off;
    return Wire(t->AddComponent<kg::Button>(), "SettingsPopupController.soundInteract",
                [c] { c->soundInteract(); });
  }
}

void MakeFooter(kg::Scene& s, kg::GameObject* box, float y, PopupSetting* privacy,
                SettingsPopupController* quit, std::string closeLabel,
                std::function<void()> close) {
  // Without an address the button could open nothing: it is not shown to players at all.
  const bool hasAddress = !kg::Services::Settings().privacyPolicyUrl.empty();
  kg::Button* policy =
      Wire(MakeButton(s, "PrivacyButton", box, {0, y + 150}, {620, 100}, palette::kSky,
                      "PRIVACY POLICY", 40),
           "PopupSetting.OnClickPrivacy", [privacy] { privacy->OnClickPrivacy(); });
  policy->gameObject()->SetActive(hasAddress);
  Wire(MakeButton(s, "QuitButton", box, {-170, y}, {300, 110}, palette::kRed, "QUIT", 52),
       "SettingsPopupController.QuitGame", [quit] { quit->QuitGame(); });
  Wire(MakeButton(s, "CloseButton", box, {170, y}, {300, 110}, palette::kGreen, "CLOSE", 52),
       std::move(closeLabel), std::move(close));
}

struct OptionRow {
  const char* name;
  const char* label;
  kg::Image* PopupSetting::*knob;
  kg::Image* PopupSetting::*offImage;
  kg::Text* PopupSetting::*status;  // null for feedback
  void (PopupSetting::*toggle)();
  const char* handler;
  float knobX;
};

// The music and sound switches of a popup, which the other popup's switches follow.
struct AudioSwitches {
  kg::Button* music = nullptr;
  kg::Button* sound = nullptr;
};

AudioSwitches BuildPopupSetting(kg::Scene& s, GameUIManager* gm, SettingsPopupController* quit,
                                StoryRefs& refs) {
  AudioSwitches switches;
  Popup d = MakePopup(s, "PopupSetting", gm->mainCanvas, {1000, 1500}, "SETTINGS");
  auto* p = d.root->AddComponent<PopupSetting>();
  refs.popupSetting = p;
  gm->popupSetting = d.root;
  const OptionRow rows[] = {
      {"Music", "MUSIC", &PopupSetting::iconMusic, &PopupSetting::imageMusicOff,
       &PopupSetting::textMusicStatus, &PopupSetting::OnClickMusic, "PopupSetting.OnClickMusic",
       45},
      {"Sound", "SOUND", &PopupSetting::iconSound, &PopupSetting::imageSoundOff,
       &PopupSetting::textSoundStatus, &PopupSetting::OnClickSound, "PopupSetting.OnClickSound",
       45},
      {"Vibration", "VIBRATION", &PopupSetting::iconVibration, &PopupSetting::imageVibrationOff,
       &PopupSetting::textVibrationStatus, &PopupSetting::OnClickVibration,
       "PopupSetting.OnClickVibration", 30},
      {"Notification", "NOTIFICATIONS", &PopupSetting::iconNoti, &PopupSetting::imageNotiOff,
       &PopupSetting::textNotiStatus, &PopupSetting::OnClickNotification,
       "PopupSetting.OnClickNotification", 30},
      {"Feedback", "FEEDBACK", &PopupSetting::iconFeedback, &PopupSetting::imageFeedbackOff,
       nullptr, &PopupSetting::OnClickFeedback, "PopupSetting.OnClickFeedback", 30},
  };
  float y = 480;
  for (const OptionRow& r : rows) {
    MakeText(s, std::string(r.name) + "Label", d.dialog, {-250, y}, {420, 90}, r.label, 48,
             palette::kInk)
        ->bold = true;
    kg::Image* track = MakeImage(s, std::string(r.name) + "Switch", d.dialog, {150, y}, {180, 90},
                                 palette::kGreen, "switch_track");
    // Grey over the green while off; the knob lies above it.
    kg::Image* offImg = Deco(MakeImage(s, "Off", track->gameObject(), {0, 0}, {180, 90},
                                       {0.6f, 0.6f, 0.65f}, "switch_track"));
    offImg->gameObject()->SetActive(false);
    p->*r.offImage = offImg;
    p->*r.knob = Deco(MakeImage(s, "Knob", track->gameObject(), {r.knobX, 0}, {80, 80},
                                kg::Color::white(), "switch_knob"));
    if (r.status)
      p->*r.status = MakeText(s, std::string(r.name) + "Status", d.dialog, {340, y}, {140, 80},
                              "On", 44, palette::kInk);
    auto toggle = r.toggle;
    kg::Button* b = Wire(track->gameObject()->AddComponent<kg::Button>(), r.handler,
                         [p, toggle] { (p->*toggle)(); });
    if (r.toggle == &PopupSetting::OnClickMusic) switches.music = b;
    if (r.toggle == &PopupSetting::OnClickSound) switches.sound = b;
    y -= 150;
  }
  MakeFooter(s, d.dialog, -600, p, quit, "PopupSetting.OnClickClose", [p] { p->OnClickClose(); });
  return switches;
}

// The settings popup's music and sound flags are the game's own and nothing plays by them; the
// audio popup's switches are the ones that mute. Each switch also moves its twin in the other
// popup, so the two popups never disagree and either one really mutes.
bool MusicFlagOn() {
  return !DataManager::Instance || DataManager::Instance->musicStatus == 1;
}
bool SoundFlagOn() {
  return !DataManager::Instance || DataManager::Instance->soundStatus == 1;
}
bool MusicPlays() {
  return kg::Prefs::GetInt("musicState", 0) == 0;
}
bool SoundPlays() {
  return kg::Prefs::GetInt("soundState", 0) == 0;
}

void MirrorAudioSwitches(const AudioSwitches& settings, const AudioSwitches& audio,
                         SettingsPopupController* c, PopupSetting* p) {
  // Followed, not tapped: a tap would be ignored while the audio knob still moves, and the
  // settings popup's own switch has no such lock.
  Wire(settings.music, "SettingsPopupController.FollowMusic",
       [c] { c->FollowMusic(MusicFlagOn()); });
  Wire(settings.sound, "SettingsPopupController.FollowSound",
       [c] { c->FollowSound(SoundFlagOn()); });
  Wire(audio.music, "PopupSetting.OnClickMusic", [p] {
    if (MusicFlagOn() != MusicPlays()) p->OnClickMusic();
  });
  Wire(audio.sound, "PopupSetting.OnClickSound", [p] {
    if (SoundFlagOn() != SoundPlays()) p->OnClickSound();
  });
}

void BuildSettings(kg::Scene& s, GameUIManager* gm, StoryRefs& refs) {
  // Its own active object: it must run at every start to apply the stored switches, while its
  // popup stays hidden until the HUD opens it.
  auto* c = s.CreateObject("SettingsPopupController")->AddComponent<SettingsPopupController>();
  refs.settings = c;
  c->shapeOn = "switch_track_on";
  c->shapeOff = "switch_track_off";
  c->btnOn = "switch_knob_on";
  c->btnOff = "switch_knob_off";

  const AudioSwitches settingsSwitches = BuildPopupSetting(s, gm, c, refs);

  Popup d = MakePopup(s, "SettingsPopup", gm->mainCanvas, {1000, 1100}, "AUDIO");
  gm->settingsPopup = d.root;
  refs.settingsPopup = d.root;
  AudioSwitches audioSwitches;
  audioSwitches.music = MakeAudioSwitch(s, d.dialog, "Music", 250, c, true);
  audioSwitches.sound = MakeAudioSwitch(s, d.dialog, "Sound", 80, c, false);
  MakeFooter(s, d.dialog, -400, refs.popupSetting, c, "GameUIManager.HideSettingsPopup",
             [gm] { gm->HideSettingsPopup(); });
  MirrorAudioSwitches(settingsSwitches, audioSwitches, c, refs.popupSetting);

  // The HUD's two openers, in the free space of the top bar.
  refs.settingsButton = Wire(Pin(MakeButton(s, "SettingsButton", gm->mainCanvas, {-145, 860},
                                            {150, 90}, palette::kSky, "AUDIO", 36),
                                 kg::Anchor::Top),
                             "GameUIManager.ShowSettingsPopup", [gm] { gm->ShowSettingsPopup(); })
                            ->gameObject();
  PopupSetting* p = refs.popupSetting;
  kg::Button* opener = Pin(MakeButton(s, "PopupSettingButton", gm->mainCanvas, {20, 860}, {150, 90},
                                      palette::kSky, "MORE", 36),
                           kg::Anchor::Top);
  // PopupSetting's Instance is set only once it has run, so the opener calls it directly.
  Wire(opener, "GameObject.SetActive", [gm] {
    if (gm->popupSetting) gm->popupSetting->SetActive(true);
  });
  Wire(opener, "PopupSetting.LoadSetting", [p] { p->LoadSetting(); });
  refs.popupSettingButton = opener->gameObject();

  // The exit popup (Android's back key) quits with a save, or closes again.
  Popup exit = MakePopup(s, "PopupExit", gm->mainCanvas, {900, 440}, "LEAVE THE GYM?");
  gm->popupExit = exit.root;
  Wire(MakeButton(s, "QuitButton", exit.dialog, {-200, -70}, {340, 120}, palette::kRed, "QUIT"),
       "SettingsPopupController.QuitGame", [c] { c->QuitGame(); });
  kg::GameObject* exitRoot = exit.root;
  Wire(MakeButton(s, "StayButton", exit.dialog, {200, -70}, {340, 120}, palette::kGreen, "STAY"),
       "GameObject.SetActive", [exitRoot] { exitRoot->SetActive(false); });
}

}  // namespace

StoryRefs BuildStory(kg::Scene& s, const GymServicesRefs&, const GymHudRefs& hud,
                     const GymWorldRefs& world) {
  GameUIManager* gm = hud.hud;
  if (!gm || !gm->mainCanvas)
    throw std::logic_error("BuildStory: needs the HUD and its main canvas; call BuildGymHud first");
  StoryRefs refs;
  refs.typeWriter = s.CreateObject("TypeWriterEffect")->AddComponent<TypeWriterEffect>();
  BuildIntro(s, refs);
  BuildTutorial(s, gm, hud, refs);
  WireTutorialControls(gm, world, refs.tutorial);
  BuildSettings(s, gm, refs);
  PopupsOnTop(gm, hud);
  return refs;
}

void ConnectStoryToClients(StoryRefs& story, const ClientsRefs& clients) {
  if (!clients.clients)
    throw std::logic_error("ConnectStoryToClients: no roster; call BuildClients first");
  clients.clients->introScreen = story.introScreen;
  if (kg::GameObject* match = clients.matchButton) {
    WireStepControl(ButtonOf(match, "the match button"), story.tutorial, 4);
    const kg::Vector3 p = match->transform().localPosition();
    const auto* rect = match->GetComponent<kg::RectTransform>();
    const kg::Vector2 size = rect ? rect->sizeDelta : kg::Vector2{360, 90};
    FitMask(story.mask, {p.x, p.y}, {size.x + 20, size.y + 20});
    if (kg::GameObject* panel = story.tutorial->tutorialMatchInfo) {
      const kg::Vector2 at = PointerPlace(MatchTip({p.x, p.y}, size), true);
      panel->transform().SetLocalPosition({at.x, at.y, 0});
    }
  }
}

}  // namespace content
