#pragma once

namespace Engine {
class Runtime;
}

namespace Samples {

struct DemoSceneOptions {
  // Small debris cubes (each with its own material copy, as broken walls make them) scattered behind the wall.
  int debrisCubes = 0;
  bool ui = true;
};

// A small scene that shows what the renderer and the UI do: a lane of tiles, the ball (with an idle and a run
// animation), a wall of blocks, coins, an end gate, the preview line and ghost, particle bursts and the start panel.
// Shared by the demo app, the rendering tests and the benchmarks. Call it inside Runtime::LoadSceneNow.
void BuildDemoScene(Engine::Runtime& runtime, const DemoSceneOptions& options = {});

}  // namespace Samples
