// Tweens: 10,000 running at once, stepped one 60 fps frame per iteration through the engine
// frame, and beside them the same count of tweeny tweens stepped by the same frame time as a
// reference for what a plain tween library costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"

#ifdef KG_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;
// Long enough that none ends while the benchmark runs.
constexpr float kLongSeconds = 1e6f;

struct Stage {
  kg::Engine engine;
  kg::TweenManager tweens{engine};
  std::vector<kg::GameObject*> objects;

  Stage() {
    engine.RegisterScene(0, "Bench", [this](kg::Scene& s) {
      kg::GameObject* root = s.CreateObject("Root");
      objects.reserve(kTweens);
      for (int i = 0; i < kTweens; ++i)
        objects.push_back(s.CreateObject("O" + std::to_string(i), root));
    });
    engine.LoadSceneNow(0);
  }
};

kg::Vector3 Goal(int i) {
  return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
}

void BM_TweenManager_10kLocalMoves(benchmark::State& state) {
  Stage stage;
  for (int i = 0; i < kTweens; ++i) kg::Tween::LocalMove(stage.objects[i], Goal(i), kLongSeconds);
  stage.engine.Frame(kFrame);  // every tween has captured its start
  for (auto _ : state) {
    stage.engine.Frame(kFrame);
    benchmark::DoNotOptimize(stage.objects[kTweens / 2]->transform().localPosition());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManager_10kLocalMoves);

void BM_TweenManager_10kValues(benchmark::State& state) {
  Stage stage;
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i)
    kg::Tween::Value(0, 1, kLongSeconds, [&values, i](float v) { values[i] = v; });
  stage.engine.Frame(kFrame);
  for (auto _ : state) {
    stage.engine.Frame(kFrame);
    benchmark::DoNotOptimize(values[kTweens / 2]);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManager_10kValues);

// Short moves that start again from their completion: about 670 tweens end and are made per
// frame, so removal and the completion path are measured too.
void BM_TweenManager_10kShortMovesRestartedOnCompletion(benchmark::State& state) {
  Stage stage;
  std::vector<std::function<void()>> again(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    kg::GameObject* go = stage.objects[i];
    const float seconds = 0.2f + 0.05f * static_cast<float>(i % 7);
    again[i] = [&again, go, i, seconds] {
      kg::Tween::LocalMoveX(go, static_cast<float>(i % 2 ? 0 : 10), seconds).OnComplete(again[i]);
    };
    again[i]();
  }
  for (auto _ : state) {
    stage.engine.Frame(kFrame);
    benchmark::DoNotOptimize(stage.objects[kTweens / 2]->transform().localPosition());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManager_10kShortMovesRestartedOnCompletion);

#ifdef KG_HAVE_TWEENY
// tweeny counts in whole units; microseconds keep the 60 fps step exact enough.
constexpr uint32_t kFrameMicros = 16667;
constexpr uint32_t kLongMicros = 1000000000u;

void BM_Tweeny_10kLocalMoves(benchmark::State& state) {
  Stage stage;
  std::vector<tweeny::tween<float, float, float>> moves;
  moves.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const kg::Vector3 g = Goal(i);
    moves.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                        .to(g.x, g.y, g.z)
                        .during(kLongMicros)
                        .via(tweeny::easing::quadraticOut));
  }
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      const auto& v = moves[i].step(kFrameMicros);
      stage.objects[i]->transform().SetLocalPosition({v[0], v[1], v[2]});
    }
    benchmark::DoNotOptimize(stage.objects[kTweens / 2]->transform().localPosition());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweeny_10kLocalMoves);

void BM_Tweeny_10kValues(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    tweens.push_back(
        tweeny::from(0.0f).to(1.0f).during(kLongMicros).via(tweeny::easing::quadraticOut));
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) values[i] = tweens[i].step(kFrameMicros);
    benchmark::DoNotOptimize(values[kTweens / 2]);
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweeny_10kValues);
#endif

}  // namespace
