#pragma once
// A loaded scene: its objects in creation order. Built whole by a builder function before any
// Awake runs (see Engine::BuildScene).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace kg {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // True once the scene is built and its Awakes have run; before that nothing wakes.
  bool live() const { return live_; }

  // Creates an object under `parent` (null: the scene root). Two siblings with one name would
  // make two objects share a path, so that is refused with an exception naming the path.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // The object at a `/`-joined path from the root, or null.
  GameObject* Find(std::string_view path) const;
  std::vector<GameObject*> Roots() const;
  // Every object in creation order, destroyed ones excluded.
  template <class F>
  void ForEachObject(F&& f) const {
    for (auto& o : objects_)
      if (!o->destroyPending()) f(o.get());
  }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* Adopt(std::unique_ptr<GameObject> o);

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load or unload; `isDone` turns true at the end of the frame
// in which the operation completes.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

}  // namespace kg
