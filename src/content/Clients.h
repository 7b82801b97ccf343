#pragma once
// The clients' part of the game scene: the roster (ClientsController) with the intro screen and
// the slide-in name and info buttons, the HUD control that opens the match panel, the match
// panel with its preview, tournament progress, fight button and shortcuts, and the client list
// (one button per client with its new-client marker and its timed reward) in the HUD's
// champion page. Build after the HUD; it sets GameUIManager.matchPanel.
#include <vector>

#include "platform/base/Math.h"

namespace kg {
class Figure;
class GameObject;
class Scene;
}  // namespace kg
class ButtonController;
class ClientRewardController;
class ClientUIController;
class ClientsController;
class MatchUIController;

namespace content {

struct GymServicesRefs;
struct GymHudRefs;

// What the arena builder (the fight button, the match panel) and the tests reach.
struct ClientsRefs {
  ClientsController* clients = nullptr;
  MatchUIController* match = nullptr;
  ClientUIController* clientList = nullptr;  // under the HUD's champion page
  kg::GameObject* matchPanel = nullptr;      // also GameUIManager.matchPanel; hidden at start
  // The match panel's fight button; the fight scene registers its start as the click callback.
  ButtonController* fightBtn = nullptr;
  kg::GameObject* matchButton = nullptr;  // HUD control: GameUIManager.ShowMatchPanel
  kg::GameObject* introScreen = nullptr;
  std::vector<kg::GameObject*> clientButtons;    // client i at index i
  std::vector<ClientRewardController*> rewards;  // client i at index i
};

// How a fighter looks, beside his size: one row a client (his card's colours: shorts in his
// shirt's colour, his skin and hair), one row an opponent of the match sequence (always in the
// red corner's shorts).
struct FighterLook {
  kg::Color skin, hair, shorts, gloves;
  kg::Color headband;   // clear: none
  int hairStyle, face;  // as kg::Figure
};
// Client 0 is the intro's hero. An id past the table wraps round it.
const FighterLook& ClientLook(int clientId);
const FighterLook& OpponentLook(int match);
// Puts the look on a figure; its view, facing, height, build and order stay.
void Dress(kg::Figure& figure, const FighterLook& look);

ClientsRefs BuildClients(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud);

}  // namespace content
