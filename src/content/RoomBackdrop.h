#pragma once
// A full-screen room picture (a 1242 x 2208 SVG of a wall over a floor) that keeps its shape on
// every phone: the picture is drawn at its own size in the middle of the screen, and the wall
// and floor colours carry on past its edges on a taller or wider screen, so the windows are not
// stretched and no bare band is left.
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace kg {
class GameObject;
class Image;
class Scene;
}  // namespace kg

namespace content {

// One colour of the picture that reaches its left and right edges from `top` (SVG units, down
// from the picture's top edge) to its bottom, such as the floor below the skirting.
struct RoomStripe {
  kg::Color color;
  float top = 0;
  float height = 0;  // 0: down to the bottom of the screen, whatever its height
};

// Builds under `parent` a stretched element of the wall colour (returned: it follows the
// screen's edges, so children may be pinned to them), the stripes and then the picture itself.
// The picture and the stripes are tinted by `tint` as the picture alone would be. A picture wider
// than 1242 (`pictureWidth`) lies centred and overhangs the screen's sides at 9:16.
kg::Image* RoomBackdrop(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                        const std::string& sprite, kg::Color tint, kg::Color wall,
                        const std::vector<RoomStripe>& stripes, float pictureWidth = 1242);

// The two rooms: the intro's (white wall with two windows over a warm floor) and the loading
// screen's (white sky over two soft hills).
kg::Image* IntroRoom(kg::Scene& s, kg::GameObject* parent, const std::string& name, kg::Color tint);
kg::Image* LoadingRoom(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                       kg::Color tint);

}  // namespace content
