#pragma once
#include "engine/assets/ProjectSettings.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine {

// The physics part of the project settings (layer names, collision matrix, gravity, queries and triggers), in the
// form a PhysicsWorld is made from.
PhysicsSettings ToPhysicsSettings(const ProjectSettings& project);

}  // namespace Engine
