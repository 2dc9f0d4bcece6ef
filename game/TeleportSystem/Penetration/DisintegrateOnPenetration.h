#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Vec3.h"
#include "game/Core/Utilities/Singleton.h"
#include "game/ObjectPooling/LifetimePool.h"
#include "game/ObjectPooling/PoolableObject.h"
#include "game/TeleportSystem/Penetration/IPenetrationEffect.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// Replaces every penetrated obstacle by a grid of pooled debris cubes that fill its volume, grouped under one node
// that carries the obstacle's rotation.
class DisintegrateOnPenetration : public Core::Utilities::Singleton<DisintegrateOnPenetration>,
                                  public IPenetrationEffect {
 public:
  static constexpr int X = 0;
  static constexpr int Y = 1;
  static constexpr int Z = 2;

  // One debris cube; its root carries the PoolableObject.
  Engine::Ref<Engine::ObjectTemplate> cubeTemplate;
  // Largest cube edge per axis; every component must be above 0.
  Engine::Vec3 maxCubeSize{0.5f, 0.5f, 0.5f};
  Engine::Ref<Engine::SceneNode> disintegratedParent;
  float yPosAddition = 0.0f;

  static void Describe(Engine::Fields<DisintegrateOnPenetration>& f);

  void Penetrate(const std::vector<Engine::SceneObject*>& penetratedObjects) override;

  // None until this component has started.
  ObjectPooling::LifetimePool* cubePool() const { return _cubePool.get(); }

 protected:
  void OnStart() override;

 private:
  void Disintegrate(Engine::SceneObject& obj);
  Engine::SceneNode& TakeGroupNode(Engine::Vec3 position);

  std::unique_ptr<ObjectPooling::LifetimePool> _cubePool;
  struct GroupNode {
    Engine::Ref<Engine::SceneNode> node;
    std::int64_t takenInFrame = -1;
  };
  // The group nodes made so far. Every obstacle broken in a frame gets one of its own; one whose cubes have all been
  // spawned elsewhere since is empty and is used again, so breaking blocks in a long level does not keep creating
  // objects.
  std::vector<GroupNode> _groupNodes;
  // Where the next look for an empty node starts.
  std::size_t _nextGroup = 0;
};

}  // namespace Ostwick::TeleportSystem::Penetration
