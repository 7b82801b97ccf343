#pragma once
// The gym's HUD: the main canvas with the money text and counter, the level bar and its
// level-up control, the three upgrade pages in `bottom` (a screen apart; the world builder fills
// them), the body-part tabs, the champion/exercise tab pair with the exercise list and its
// unlock popup, and the popups (level-up, flying bonus, welcome-back, the offline placeholder)
// with their one dimming layer; the story builds the settings and exit popups.
namespace kg {
class GameObject;
class Scene;
class Text;
}  // namespace kg
class GameUIManager;
class ExerciseBarController;
class MoneyCounter;
class UIAnimations;

namespace content {

struct GymServicesRefs;
struct GymWorldRefs;

// What the world builder, ConnectHudToWorld and the tests reach in the HUD.
struct GymHudRefs {
  GameUIManager* hud = nullptr;
  ExerciseBarController* exerciseBar = nullptr;
  kg::GameObject* mainCanvas = nullptr;  // parent of the flying upgrade icons
  kg::GameObject* bottom = nullptr;
  // Empty pages under `bottom` a screen's width apart (0, 1242, 2484 on a 9:16 screen; the strip
  // at minus a page's X shows that page); the world builder adds their buttons, texts and bars.
  kg::GameObject* armPage = nullptr;
  kg::GameObject* legPage = nullptr;
  kg::GameObject* bodyPage = nullptr;
  UIAnimations* moneyCount = nullptr;       // the money counter, popped on every pay-out
  MoneyCounter* moneyCounter = nullptr;     // counts gains in on the counter
  kg::GameObject* moneyIcon = nullptr;      // where the flying money lands
  kg::GameObject* moneyFlyStart = nullptr;  // where the flying money sets off
  kg::GameObject* effectLayer = nullptr;    // an empty full-screen element above the HUD body
  kg::GameObject* popupEnergy = nullptr;
  kg::GameObject* dimmer = nullptr;       // the popups' one dimming layer (ScreenDimmer)
  kg::GameObject* welcomeBack = nullptr;  // OfflineEarnings' popup, hidden
};

GymHudRefs BuildGymHud(kg::Scene& s, const GymServicesRefs& services);

// The HUD's references to world objects (the flying bonus, ...). Call after BuildGymWorld.
void ConnectHudToWorld(GymHudRefs& hud, const GymWorldRefs& world);

}  // namespace content
