#pragma once

#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"

// One template object of SCR_Pool and every copy made from it, active or not.
class PoolEntry {
 public:
  explicit PoolEntry(kg::GameObject* templateObject) : template_(templateObject) {}

  // The game calls this field "template", which C++ reserves.
  kg::GameObject* template_;
  std::vector<kg::GameObject*> list;

  void Inspect(kg::FieldVisitor& v) {
    v.Field("template", template_);
    v.Field("list", list);
  }
};
