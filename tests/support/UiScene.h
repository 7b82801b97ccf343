#pragma once
// A fixture for interface tests that build their screen by hand: a runtime whose one scene is a
// portrait canvas (1242 x 2208, centred as the game's) that `build` fills, opened with its
// first frame run.
#include <gtest/gtest.h>

#include <functional>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kg::test {

struct UiScene : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  Runtime runtime;
  Engine& engine = runtime.engine();
  GameObject* canvas = nullptr;  // null until Open

  void Open(const std::function<void(Scene&)>& build) {
    engine.RegisterScene(0, "Ui", [&](Scene& s) {
      canvas = s.CreateObject("Canvas");
      canvas->transform().SetLocalPosition({621, 1104, 0});
      canvas->AddComponent<RectTransform>(Vector2{1242, 2208});
      canvas->AddComponent<Canvas>();
      build(s);
    });
    engine.LoadSceneNow(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
};

}  // namespace kg::test
