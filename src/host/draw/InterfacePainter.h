#pragma once
// Draws the interface exactly as the event system lists it (EventSystem::ForEachDrawn): each
// shown element's images and texts, in draw order, clipped to its scroll view. Images keep
// their sprite's look tinted by their colour and are cut to their fill amount; texts are set
// in their rect with their alignment; an Outline on the element rings its graphic.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/draw/Canvas.h"
#include "host/draw/EffectPainter.h"
#include "host/draw/SpriteCache.h"
#include "host/draw/TextCache.h"
#include "host/draw/TextFonts.h"

namespace kg {
class EventSystem;
class GameObject;
class Image;
class Text;
class Outline;
struct DrawItem;
}  // namespace kg

namespace kg::host {

class InterfacePainter {
 public:
  InterfacePainter(Canvas& painter, SpriteCache& sprites, TextCache& texts);
  void Draw(const EventSystem& events);
  // One image or text in `rect` (reference space); for the host's own overlays too.
  void DrawImage(const Image& image, const Rect& rect, const Outline* outline);
  void DrawText(const Text& text, const Rect& rect, const Outline* outline);

 private:
  // `rect`: where the item draws, its own rect or the pose of the control it belongs to.
  void DrawItemOf(const DrawItem& item, const Rect& rect);
  void DrawShape(const SpriteLook& look, const std::string& sprite, const Rect& rect, Color color);
  // A whole line set for revealing: its lines, where each starts in the block, the pitch.
  struct RevealedLayout {
    int px = 0;  // 0: not set
    std::vector<std::string> lines;
    std::vector<float> lineX;  // pixels from the block's left
    Vector2 block;             // pixels
    float pitch = 0;           // pixels from one line's top to the next's
  };
  const RevealedLayout& LayOutLine(TextFonts& fonts, const Text& text, float sizePx, float boxW,
                                   float boxH);
  // A text revealed into its whole line: the line's layout, only the shown letters drawn.
  void DrawRevealed(const Text& text, TextFonts& fonts, const Rect& rect, float sizePx, Color color,
                    const Outline* outline);
  void DrawFilled(const Image& image, const SpriteLook& look, const Rect& rect, Color color);
  Canvas& painter_;
  SpriteCache& sprites_;
  TextCache& texts_;
  EffectPainter effects_;  // particles and figures on elements
  std::vector<Vector2> points_;
  std::map<std::tuple<std::string, float, bool, int, float, float>, RevealedLayout> layouts_;
  // The pose of the control being drawn (PressFeedback): darkening and text size.
  float darken_ = 0;
  float textScale_ = 1;
};

}  // namespace kg::host
