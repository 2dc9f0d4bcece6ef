#pragma once

namespace Engine {

// What the last frame cost the renderer.
struct RenderStats {
  int drawCalls = 0;
  // Instanced draws of meshes (opaque and transparent, shadows included).
  int meshBatches = 0;
  int meshInstances = 0;
  int shadowInstances = 0;
  // Renderers left out because they lay outside the camera's view.
  int culled = 0;
  int ribbonVertices = 0;
  int particles = 0;
  int uiVertices = 0;
  // CPU time spent gathering, culling, sorting and packing (not in OpenGL calls), in milliseconds.
  double prepareMilliseconds = 0.0;
};

}  // namespace Engine
