#include "content/LoadingScene.h"

#include "content/RoomBackdrop.h"
#include "content/SceneKit.h"
#include "frame/Loadding.h"

namespace content {

// The first screen: the title over the gym's colours while the game scene loads.
void BuildLoadingScene(kg::Scene& s) {
  kg::GameObject* canvas = MakeCanvas(s, "Canvas");
  LoadingRoom(s, canvas, "Background", palette::kSky);
  kg::Text* title =
      MakeText(s, "Title", canvas, {0, 380}, {1100, 260}, "KNOCKOUT GYM", 130, palette::kCream);
  title->bold = true;
  // An ink outline keeps the cream title readable on the sky.
  auto* outline = title->gameObject()->AddComponent<kg::Outline>();
  outline->effectColor = palette::kNight;
  outline->effectDistance = {5, -5};
  MakeText(s, "Subtitle", canvas, {0, 220}, {1100, 120}, "train hard, fight harder", 60,
           palette::kInk);
  MakeText(s, "LoadingText", canvas, {0, -700}, {900, 100}, "Loading...", 64, palette::kInk);
  s.CreateObject("Loader")->AddComponent<Loadding>();
}

}  // namespace content
