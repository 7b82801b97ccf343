// Engine core: routines started, resumed and finished.
#include <benchmark/benchmark.h>

#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Measures what coroutines cost the engine: a component supplies a routine that only waits, and
// the benchmark starts batches of it and steps the frames by hand. The scene's build callback
// fills in the owner pointer, so the scene must be loaded before the timed loop uses it.
class Owner : public kg::Component {
  KG_COMPONENT(Owner)
 public:
  kg::Routine Wait() {
    co_await kg::nextFrame();
    co_await kg::seconds(0.0);
  }
};

// Starting 1,000 routines and running them through two waits to completion.
void BM_Start1000RoutinesAndResume(benchmark::State& state) {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  Owner* owner = nullptr;
  engine.RegisterScene(0, "Bench",
                       [&](kg::Scene& s) { owner = s.CreateObject("O")->AddComponent<Owner>(); });
  engine.LoadSceneNow(0);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) owner->StartCoroutine(owner->Wait());
    runtime.Frame(1.0 / 60);
    runtime.Frame(1.0 / 60);
    benchmark::DoNotOptimize(engine.routineCount());
  }
  // Reports throughput per routine, not per batch: 10 iterations count as 10,000 items.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Start1000RoutinesAndResume);

}  // namespace
