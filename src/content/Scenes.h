#pragma once
// The game's two scenes, as data: 0 the loading scene, 1 the game scene.
namespace kg {
class Engine;
class Scene;
}  // namespace kg

namespace content {

// Registers "Loading" (0) and "Game" (1) with their builders.
void RegisterScenes(kg::Engine& engine);
// The start-up hook the platform runs once per process before the first scene.
void RunStartupHook();

void BuildLoadingScene(kg::Scene& scene);
void BuildGameScene(kg::Scene& scene);

}  // namespace content
