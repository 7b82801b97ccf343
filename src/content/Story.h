#pragma once
// The story's part of the game scene: the typewriter (on an object that stays active), the
// intro dialogue screen with its three speakers, the tutorial's trainer, hints, panels, mask and
// black screen on the HUD canvas, both settings popups with the HUD controls that open them, and
// the exit popup. Build after the HUD and the world; then, once the clients' part is
// built, ConnectStoryToClients hands the roster the intro screen and wires the match-preview
// step.
namespace kg {
class GameObject;
class Scene;
}  // namespace kg
class IntroController;
class PopupSetting;
class SettingsPopupController;
class TutorialManager;
class TypeWriterEffect;

namespace content {

struct GymServicesRefs;
struct GymHudRefs;
struct GymWorldRefs;
struct ClientsRefs;

// What ConnectStoryToClients and the tests reach.
struct StoryRefs {
  TypeWriterEffect* typeWriter = nullptr;
  IntroController* intro = nullptr;
  kg::GameObject* introScreen = nullptr;  // inactive; ClientsController shows it
  TutorialManager* tutorial = nullptr;
  kg::GameObject* mask = nullptr;
  SettingsPopupController* settings = nullptr;   // on its own active object
  kg::GameObject* settingsPopup = nullptr;       // GameUIManager.settingsPopup, hidden
  PopupSetting* popupSetting = nullptr;          // on GameUIManager.popupSetting, hidden
  kg::GameObject* settingsButton = nullptr;      // HUD: GameUIManager.ShowSettingsPopup
  kg::GameObject* popupSettingButton = nullptr;  // HUD: shows popupSetting, then LoadSetting
};

// Throws std::logic_error when the HUD or the world it hooks into is missing.
StoryRefs BuildStory(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud,
                     const GymWorldRefs& world);

// Points the roster's introScreen at the story's dialogue screen (the roster's own stand-in is
// then never shown), makes the match button the tutorial's match-preview step and fits the mask
// around it.
void ConnectStoryToClients(StoryRefs& story, const ClientsRefs& clients);

}  // namespace content
