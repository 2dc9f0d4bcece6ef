#include "game/TeleportSystem/Penetration/PenetrateAdjacentCubes.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"
#include "game/TeleportSystem/Penetration/StandardPenetration.h"

namespace Ostwick::TeleportSystem::Penetration {

namespace {
constexpr float ProbeDepth = 10.0f;
}

void PenetrateAdjacentCubes::Describe(Engine::Fields<PenetrateAdjacentCubes>& f) {
  f.Add("adjacentCubeAmount", &PenetrateAdjacentCubes::adjacentCubeAmount)
      .Add("cubeSize", &PenetrateAdjacentCubes::cubeSize)
      .Add("yPositionAddition", &PenetrateAdjacentCubes::yPositionAddition)
      .Add("cubeMask", &PenetrateAdjacentCubes::cubeMask);
}

void PenetrateAdjacentCubes::OnStart() {
  // Made room for at level start: the break itself, inside the teleport, then allocates nothing.
  _list.reserve(static_cast<std::size_t>(std::max(adjacentCubeAmount.x, 0)) * 2);
  _penetration = StandardPenetration::I;
  _penetration->OnPenetratingObstacle.Subscribe<&PenetrateAdjacentCubes::PenetrateAdjacents>(this);
}

void PenetrateAdjacentCubes::OnDestroy() {
  if (_penetration) {
    _penetration->OnPenetratingObstacle.Unsubscribe<&PenetrateAdjacentCubes::PenetrateAdjacents>(this);
  }
}

void PenetrateAdjacentCubes::PenetrateAdjacents(Engine::SceneObject& penetratedObject) {
  // Every block of every wall hears every obstacle event; only the block that was hit acts.
  if (&penetratedObject != &sceneObject()) {
    return;
  }
  _list.clear();
  const Engine::Vec3 p = node().position();
  if (adjacentCubeAmount.x >= 1) {
    CollectSide(p, Engine::Vec3::Right());
    CollectSide(p, Engine::Vec3::Left());
  }
  // The neighbours break directly, not through the obstacle event, so the search does not spread along the wall.
  if (!_list.empty()) {
    DisintegrateOnPenetration::I->Penetrate(_list);
  }
}

void PenetrateAdjacentCubes::CollectSide(Engine::Vec3 from, Engine::Vec3 direction) {
  for (int i = 1; i <= adjacentCubeAmount.x; ++i) {
    Engine::SceneObject* block = Probe(from + direction * (cubeSize * static_cast<float>(i)));
    if (block == nullptr) {
      return;
    }
    _list.push_back(block);
  }
}

Engine::SceneObject* PenetrateAdjacentCubes::Probe(Engine::Vec3 point) const {
  const Engine::PhysicsWorld& world = Engine::PhysicsWorld::Of(*runtime());
  const auto hit = world.Raycast(point + Engine::Vec3::Up() * yPositionAddition, Engine::Vec3::Down(),
                                 yPositionAddition + ProbeDepth, cubeMask);
  if (!hit) {
    return nullptr;
  }
  Engine::SceneObject& found = hit->collider->sceneObject();
  return found.name() == sceneObject().name() ? &found : nullptr;
}

}  // namespace Ostwick::TeleportSystem::Penetration
