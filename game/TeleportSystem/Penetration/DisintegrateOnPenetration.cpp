#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "game/Core/ConfigurationError.h"
#include "game/TeleportSystem/Penetration/DisintegrationScale.h"

namespace Ostwick::TeleportSystem::Penetration {

void DisintegrateOnPenetration::Describe(Engine::Fields<DisintegrateOnPenetration>& f) {
  f.Add("cubeTemplate", &DisintegrateOnPenetration::cubeTemplate)
      .Add("maxCubeSize", &DisintegrateOnPenetration::maxCubeSize)
      .Add("disintegratedParent", &DisintegrateOnPenetration::disintegratedParent)
      .Add("yPosAddition", &DisintegrateOnPenetration::yPosAddition);
}

void DisintegrateOnPenetration::OnStart() {
  _cubePool.reset();
  if (!(maxCubeSize.x > 0.0f && maxCubeSize.y > 0.0f && maxCubeSize.z > 0.0f)) {
    Core::ConfigurationError::Report(*this,
                                     "maxCubeSize must be above 0 on every axis; obstacles break without debris");
  }
  const ObjectPooling::PoolableObject* cube =
      cubeTemplate ? cubeTemplate->root().GetComponent<ObjectPooling::PoolableObject>() : nullptr;
  if (cube == nullptr) {
    Core::ConfigurationError::Report(
        *this, "cubeTemplate is not an object template with a PoolableObject; obstacles break without debris");
    return;
  }
  _cubePool = ObjectPooling::LifetimePool::CreatePool(*cube);
}

void DisintegrateOnPenetration::Penetrate(const std::vector<Engine::SceneObject*>& penetratedObjects) {
  for (Engine::SceneObject* obj : penetratedObjects) {
    // A fan centre is both in the teleport's own list and in its fan's: breaking it twice would leave two sets of
    // cubes in one place.
    if (obj != nullptr && !obj->destroyRequested()) {
      Disintegrate(*obj);
    }
  }
}

void DisintegrateOnPenetration::Disintegrate(Engine::SceneObject& obj) {
  const Engine::SceneNode& obstacle = obj.node();
  const Engine::Vec3 position = obstacle.position();
  Engine::SceneNode& group = TakeGroupNode(position);

  const DisintegrationScale* scale = obj.GetComponent<DisintegrationScale>();
  const Engine::Vec3 s = scale != nullptr ? scale->GetScale() : obstacle.localScale();
  int n[3];
  Engine::Vec3 size;
  Engine::Vec3 start;
  for (int a = X; a <= Z; ++a) {
    n[a] = maxCubeSize[a] > 0.0f ? static_cast<int>(std::ceil(s[a] / maxCubeSize[a])) : 0;
    size[a] = n[a] > 0 ? s[a] / static_cast<float>(n[a]) : 0.0f;
    start[a] = position[a] - s[a] * 0.5f + size[a] * 0.5f;
  }
  if (_cubePool) {
    for (int i = 0; i < n[X]; ++i) {
      for (int j = 0; j < n[Y]; ++j) {
        for (int k = 0; k < n[Z]; ++k) {
          const Engine::Vec3 cubePosition{start.x + size.x * static_cast<float>(i),
                                          start.y + size.y * static_cast<float>(j) + yPosAddition,
                                          start.z + size.z * static_cast<float>(k)};
          _cubePool->Instantiate(cubePosition, Engine::Quat::Identity(), size, &group);
        }
      }
    }
  }
  // Turning the group turns the whole axis-aligned grid, offset included, about the obstacle's centre.
  group.SetRotation(obstacle.rotation());
  runtime()->Destroy(obj);
}

Engine::SceneNode& DisintegrateOnPenetration::TakeGroupNode(Engine::Vec3 position) {
  Engine::SceneNode* parent = disintegratedParent.Get();
  const std::int64_t frame = clock().frameCount();
  // Nodes empty in about the order they were handed out (their cubes come back to a first-in-first-out pool and are
  // spawned elsewhere in that order), so the look starts after the one handed out last: in a field of hundreds of
  // groups it finds an empty one at once instead of reading the nodes of every busy group before it.
  const std::size_t count = _groupNodes.size();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t at = (_nextGroup + n) % count;
    GroupNode& entry = _groupNodes[at];
    Engine::SceneNode* group = entry.node.Get();
    // A node handed out in this frame may be empty only because its obstacle had no size: it is still that
    // obstacle's own.
    if (group != nullptr && entry.takenInFrame != frame && group->childCount() == 0 && group->parent() == parent &&
        !group->sceneObject().destroyRequested()) {
      group->SetPositionAndRotation(position, Engine::Quat::Identity());
      entry.takenInFrame = frame;
      _nextGroup = at + 1;
      return *group;
    }
  }
  Engine::SceneNode& group = runtime()->CreateObject("RotationParent").node();
  group.SetPosition(position);
  group.SetParent(parent, true);
  _groupNodes.push_back({Engine::Ref<Engine::SceneNode>(group), frame});
  _nextGroup = _groupNodes.size();
  return group;
}

}  // namespace Ostwick::TeleportSystem::Penetration
