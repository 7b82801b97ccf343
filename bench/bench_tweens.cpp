// Tweens: 10,000 running at once, stepped one 60 fps frame per iteration through the engine
// frame, and beside them the same count of tweeny tweens stepped by the same frame time as a
// reference for what a plain tween library costs, and a hand-written loop doing the same work
// (the floor any tween facility can reach).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Paired.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#ifdef KG_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60;
// Long enough that none ends while the benchmark runs.
constexpr float kLongSeconds = 1e6f;

// A bare engine with its tweens, not a whole runtime: the reference steps nothing but its tweens,
// so ours carries no step (events, the store's commit) that the comparison would charge to it.
struct Stage {
  kg::Engine engine;
  kg::TweenManager tweens{engine};
  std::vector<kg::GameObject*> objects;

  explicit Stage(int count = kTweens) {
    engine.RegisterScene(0, "Bench", [this, count](kg::Scene& s) {
      kg::GameObject* root = s.CreateObject("Root");
      objects.reserve(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i)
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

// What a programmer writes by hand for the same moves: flat arrays of start, goal, elapsed time
// and duration (each move has its own, as each of our tweens does), the out-quad ease, and each
// result written to its object.
struct HandMoves {
  std::vector<kg::Vector3> start, goal;
  std::vector<float> elapsed, duration;

  explicit HandMoves(int count)
      : start(static_cast<size_t>(count)),
        elapsed(static_cast<size_t>(count)),
        duration(static_cast<size_t>(count), kLongSeconds) {
    for (int i = 0; i < count; ++i) goal.push_back(Goal(i));
  }
  void Step(kg::GameObject* const* objects, float dt) {
    for (size_t i = 0; i < goal.size(); ++i) {
      elapsed[i] += dt;
      const float t = std::min(elapsed[i] / duration[i], 1.0f);
      const float e = t * (2 - t);
      const kg::Vector3 a = start[i], b = goal[i];
      objects[i]->transform().SetLocalPosition(
          {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e});
    }
  }
};

// Ours against the hand-written loop, moving 10,000 objects' local positions by one frame.
void BM_Paired_10kLocalMovesHandWritten(benchmark::State& state) {
  Stage stage(2 * kTweens);
  for (int i = 0; i < kTweens; ++i) kg::Tween::LocalMove(stage.objects[i], Goal(i), kLongSeconds);
  HandMoves hand(kTweens);
  stage.engine.Frame(kFrame);
  kg::GameObject* const* theirs = stage.objects.data() + kTweens;
  bench::Paired(
      state,
      [&] {
        stage.engine.Frame(kFrame);
        benchmark::DoNotOptimize(stage.objects[kTweens / 2]->transform().localPosition());
      },
      [&] {
        hand.Step(theirs, static_cast<float>(kFrame));
        benchmark::DoNotOptimize(theirs[kTweens / 2]->transform().localPosition());
      });
}
BENCHMARK(BM_Paired_10kLocalMovesHandWritten);

// Ours against the hand-written loop handing 10,000 out-quad values to their callers: each
// value goes through a callback of its own on both sides, since that is what a value tween is
// for (the caller decides where the value goes), and each has its own duration and range.
void BM_Paired_10kValuesHandWritten(benchmark::State& state) {
  Stage stage(0);
  std::vector<float> ourValues(kTweens), handValues(kTweens);
  for (int i = 0; i < kTweens; ++i)
    kg::Tween::Value(0, 1, kLongSeconds, [&ourValues, i](float v) { ourValues[i] = v; });
  std::vector<std::function<void(float)>> callbacks;
  std::vector<float> elapsed(kTweens), duration(kTweens, kLongSeconds);
  std::vector<float> from(kTweens, 0.0f), to(kTweens, 1.0f);
  for (int i = 0; i < kTweens; ++i)
    callbacks.push_back([&handValues, i](float v) { handValues[static_cast<size_t>(i)] = v; });
  stage.engine.Frame(kFrame);
  bench::Paired(
      state,
      [&] {
        stage.engine.Frame(kFrame);
        benchmark::DoNotOptimize(ourValues[kTweens / 2]);
      },
      [&] {
        for (size_t i = 0; i < elapsed.size(); ++i) {
          elapsed[i] += static_cast<float>(kFrame);
          const float t = std::min(elapsed[i] / duration[i], 1.0f);
          callbacks[i](from[i] + (to[i] - from[i]) * (t * (2 - t)));
        }
        benchmark::DoNotOptimize(handValues[kTweens / 2]);
      });
}
BENCHMARK(BM_Paired_10kValuesHandWritten);

#ifdef KG_HAVE_TWEENY
// tweeny counts in whole units; microseconds keep the 60 fps step exact enough.
constexpr uint32_t kFrameMicros = 16667;
constexpr uint32_t kLongMicros = 1000000000u;

// The reference's 10,000 out-quad moves from the origin to the same goals as ours.
std::vector<tweeny::tween<float, float, float>> ReferenceMoves() {
  std::vector<tweeny::tween<float, float, float>> moves;
  moves.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const kg::Vector3 g = Goal(i);
    moves.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                        .to(g.x, g.y, g.z)
                        .during(kLongMicros)
                        .via(tweeny::easing::quadraticOut));
  }
  return moves;
}

// Both sides move 10,000 objects' local positions along out-quad curves by one 60 fps frame:
// ours through the engine's frame and its tween step, the reference by stepping its tweens and
// writing each result to its object.
void BM_Paired_10kLocalMoves(benchmark::State& state) {
  Stage stage(2 * kTweens);
  for (int i = 0; i < kTweens; ++i) kg::Tween::LocalMove(stage.objects[i], Goal(i), kLongSeconds);
  std::vector<tweeny::tween<float, float, float>> moves = ReferenceMoves();
  stage.engine.Frame(kFrame);  // every tween of ours has captured its start
  kg::GameObject* const* theirs = stage.objects.data() + kTweens;
  bench::Paired(
      state,
      [&] {
        stage.engine.Frame(kFrame);
        benchmark::DoNotOptimize(stage.objects[kTweens / 2]->transform().localPosition());
      },
      [&] {
        for (int i = 0; i < kTweens; ++i) {
          const auto& v = moves[i].step(kFrameMicros);
          theirs[i]->transform().SetLocalPosition({v[0], v[1], v[2]});
        }
        benchmark::DoNotOptimize(theirs[kTweens / 2]->transform().localPosition());
      });
}
BENCHMARK(BM_Paired_10kLocalMoves);

// Both sides hand 10,000 out-quad values to the caller every frame: ours through the callback
// each value tween carries, the reference by its step's return value.
void BM_Paired_10kValues(benchmark::State& state) {
  Stage stage(0);
  std::vector<float> ourValues(kTweens), referenceValues(kTweens);
  for (int i = 0; i < kTweens; ++i)
    kg::Tween::Value(0, 1, kLongSeconds, [&ourValues, i](float v) { ourValues[i] = v; });
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    tweens.push_back(
        tweeny::from(0.0f).to(1.0f).during(kLongMicros).via(tweeny::easing::quadraticOut));
  stage.engine.Frame(kFrame);
  bench::Paired(
      state,
      [&] {
        stage.engine.Frame(kFrame);
        benchmark::DoNotOptimize(ourValues[kTweens / 2]);
      },
      [&] {
        for (int i = 0; i < kTweens; ++i) referenceValues[i] = tweens[i].step(kFrameMicros);
        benchmark::DoNotOptimize(referenceValues[kTweens / 2]);
      });
}
BENCHMARK(BM_Paired_10kValues);

void BM_Tweeny_10kLocalMoves(benchmark::State& state) {
  Stage stage;
  std::vector<tweeny::tween<float, float, float>> moves = ReferenceMoves();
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
