#pragma once
// A speaker of a dialogue looks alive: the picture breathes (a slow swell), moves along with his
// words while his line is being typed, and his speech box is up only once it holds words, so
// no empty box waits on screen between two lines. Real time, as the typing is.
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

#include <string>

namespace kg {
class GameObject;
class Text;
}  // namespace kg

class SpeakerLife : public kg::Component {
  KG_COMPONENT(SpeakerLife)

 public:
  static constexpr float kBreathSeconds = 3.2f;
  static constexpr float kTalkSeconds = 0.15f;  // a line counts as typing this long after a letter

  kg::GameObject* picture = nullptr;
  kg::GameObject* box = nullptr;
  kg::Text* text = nullptr;

  SpeakerLife() = default;
  SpeakerLife(const SpeakerLife&) = default;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
  bool talking() const;

 private:
  std::string lastText_;
  double lastLetterAt_ = -1;
  double now_ = 0;
};
