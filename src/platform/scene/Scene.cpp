/*
 * Owns the objects of a scene and resolves their paths. CreateObject checks the name against its
 * future siblings, adopts the object as a root and then moves it under its parent; Find relies on
 * that uniqueness to take the first match at each level.
 */
#include "platform/scene/Scene.h"

#include <stdexcept>

namespace kg {

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (name.empty() || name.find('/') != std::string::npos)
    throw std::invalid_argument("scene '" + name_ + "': object name '" + name +
                                "' must be non-empty and free of '/'");
  if (parent) {
    // FindChild skips objects pending destruction, so their names can be reused at once.
    if (parent->FindChild(name))
      throw std::invalid_argument("scene '" + name_ + "': two objects at path '" + parent->Path() +
                                  "/" + name + "' (give siblings distinct names)");
  } else {
    for (auto& o : objects_)
      if (!o->parent() && !o->destroyPending() && o->name() == name)
        throw std::invalid_argument("scene '" + name_ + "': two root objects named '" + name + "'");
  }
  auto obj = std::make_unique<GameObject>(std::move(name), this);
  GameObject* raw = Adopt(std::move(obj));
  if (parent) raw->SetParent(parent);
  return raw;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> o) {
  o->scene_ = this;
  objects_.push_back(std::move(o));
  return objects_.back().get();
}

GameObject* Scene::Find(std::string_view path) const {
  GameObject* cur = nullptr;
  size_t start = 0;
  // With "A/B", the first pass takes "A" and sets start to 2, the second takes "B" and stops. The
  // <= lets "A/" make a second pass with an empty part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    // An empty path and a leading, doubled or trailing slash all end here.
    if (part.empty()) return nullptr;
    GameObject* next = nullptr;
    if (!cur) {
      for (auto& o : objects_)
        if (!o->parent() && !o->destroyPending() && o->name() == part) {
          next = o.get();
          break;
        }
    } else {
      next = cur->FindChild(part);
    }
    if (!next) return nullptr;
    cur = next;
    if (end == path.size()) break;
    start = end + 1;
  }
  return cur;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent() && !o->destroyPending()) out.push_back(o.get());
  return out;
}

}  // namespace kg
