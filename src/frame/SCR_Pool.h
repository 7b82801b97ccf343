#pragma once

#include <vector>

#include "frame/PoolEntry.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

// Hands out inactive copies of a template object, making a new copy only when none is free.
// The entries are static and outlive scene loads, but a copy or template that is destroyed
// (with its scene, say) leaves its entry at once, and everything made under an earlier Engine
// is forgotten: no entry ever holds a freed object. Flush forgets the live ones too.
class SCR_Pool : public kg::Component {
  KG_COMPONENT(SCR_Pool)

 public:
  // Warning: fill only through GetFreeObject and GetObjectList; an object added by hand is not
  // watched and may be freed under the entry.
  static inline std::vector<PoolEntry> entries;

  // The first copy of `templateObject` that is not active itself, or a new copy at the active
  // scene's root; activated. The template must not be null.
  static kg::GameObject* GetFreeObject(kg::GameObject* templateObject);
  // Every copy made from `templateObject`, active or not; valid until the end of the frame.
  static std::vector<kg::GameObject*> GetObjectList(kg::GameObject* templateObject);
  // Moves every copy to the root of its scene, keeping its world position, and deactivates it.
  static void DeactivateAllObject();
  // Forgets every entry; the copies stay where they are.
  static void Flush();

  // The static entries, read-only; listing them never changes them.
  void Inspect(kg::FieldVisitor& v) override;

 private:
  static size_t EntryFor(kg::GameObject* templateObject, const char* operation);
};
