#pragma once

#include "frame/DontDestroy.h"
#include "platform/base/StaticInstance.h"

namespace kg {
class AudioSource;
}

// The source the game's one-shot effects play on. It keeps its object across scene loads (the
// copy a reloaded scene brings removes itself), so that the sound of a press that reloads the
// scene, such as a match's claim or the character growing, is heard to its end rather than cut
// with the scene's own sources.
class EffectsSource : public DontDestroy {
  KG_COMPONENT(EffectsSource)

 public:
  // The live carrier; null before the first game scene wakes.
  static inline EffectsSource* Instance = nullptr;

  // Scene data: the source on this object. Null is a scene fault, reported when a sound plays.
  kg::AudioSource* source = nullptr;

  EffectsSource() = default;
  EffectsSource(const EffectsSource&) = default;

  void Awake() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::StaticInstance<EffectsSource> instanceSlot{Instance};
};
