#pragma once
// A text that shows a value of the game while it is on screen, written every frame from
// `source` (for a figure the game keeps elsewhere, such as the level a popup announces).
#include <functional>
#include <string>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class Text;
}

class LiveText : public kg::Component {
  KG_COMPONENT(LiveText)

 public:
  kg::Text* text = nullptr;
  std::function<std::string()> source;

  void OnEnable() override { Update(); }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
};
