/*
 * Counts ground blocks with downward raycasts, first along +x, then along +z from the last x
 * position that hit, and writes the two counts into the box collider's size.
 */
#include "game/Obstacles/CalculateGroundCollider.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::Obstacles {

namespace {
constexpr float ProbeDepth = 100.0f;
}

void CalculateGroundCollider::Describe(Engine::Fields<CalculateGroundCollider>& f) {
  f.Add("groundCubeSize", &CalculateGroundCollider::groundCubeSize)
      .Add("groundMask", &CalculateGroundCollider::groundMask)
      .Add("yPosition", &CalculateGroundCollider::yPosition);
}

void CalculateGroundCollider::OnStart() {
  CalculateColliderDimensions();
}

void CalculateGroundCollider::CalculateColliderDimensions() {
  _boxCollider = sceneObject().GetComponent<Engine::BoxCollider>();
  if (!_boxCollider) {
    Core::ConfigurationError::Report(*this, "needs a BoxCollider on its object to size");
    return;
  }
  Engine::Vec3 p = node().position();
  const Engine::Vec3 stepX = Engine::Vec3::Right() * groundCubeSize;
  const int i = CountAlong(p, stepX, MaxProbesX);
  // CountAlong leaves `p` one step beyond its last hit, so this returns to the ground before the
  // walk along +z. With blocks at x = 0, 1 and 2 and size 1, `p` ends at 3 and goes back to 2.
  p -= stepX;
  const int j = CountAlong(p, Engine::Vec3::Forward() * groundCubeSize, MaxProbesZ);
  _boxCollider->SetSize({static_cast<float>(i), static_cast<float>(j), 1.0f});
  Engine::Log::Info("{}, {}", i, j);
}

int CalculateGroundCollider::CountAlong(Engine::Vec3& p, Engine::Vec3 step, int cap) const {
  int count = 1;
  while (Probe(p)) {
    ++count;
    p += step;
    // Bounds the walk on endless ground. The count starts at 1, so a cap of 100 ends it after 99
    // hits.
    if (count >= cap) {
      break;
    }
  }
  return count;
}

bool CalculateGroundCollider::Probe(Engine::Vec3 point) const {
  const Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(*runtime());
  // The ray's length includes the height it starts above the point, so it reaches ProbeDepth below
  // the point itself.
  return world.Raycast(point + Engine::Vec3::Up() * yPosition, Engine::Vec3::Down(), yPosition + ProbeDepth, groundMask)
      .has_value();
}

}  // namespace Ostwick::Obstacles
