#pragma once
// A shown ad in a window: a full-screen card over the game that the player closes with its X.
// While it shows, every press is the player's hand on the ad and none reaches the game; a press
// on the X closes it (a rewarded video closed before its end does not pay, as the ad service
// decides).
#include "platform/base/Math.h"
#include "platform/base/Rect.h"

namespace kg::host {

class Canvas;
class InterfacePainter;

class AdOverlay {
 public:
  // The X, in reference space.
  static Rect CloseButton();
  // True when an ad is showing, so the press is the ad's (and closes it when on the X).
  static bool Press(Vector2 pointer);
  static void Draw(Canvas& painter, InterfacePainter& ui);
};

}  // namespace kg::host
