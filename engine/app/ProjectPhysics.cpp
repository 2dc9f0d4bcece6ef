/*
 * Copies the layer names, collision pairs, gravity and trigger query flag of the project settings
 * into a PhysicsSettings value.
 */
#include "engine/app/ProjectPhysics.h"

namespace Engine {

PhysicsSettings ToPhysicsSettings(const ProjectSettings& project) {
  PhysicsSettings physics;
  for (int layer = 0; layer < LayerNames::Count; ++layer) {
    physics.SetLayerName(layer, project.layers.Name(layer));
    // Starting at `layer` visits the pair (2, 5) once, never as (5, 2).
    for (int other = layer; other < LayerNames::Count; ++other) {
      physics.SetLayersCollide(layer, other, project.Collides(layer, other));
    }
  }
  physics.gravity = project.gravity;
  physics.queriesHitTriggers = project.queriesHitTriggers;
  return physics;
}

}  // namespace Engine
