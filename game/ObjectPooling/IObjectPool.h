#pragma once
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Ostwick::ObjectPooling {

// Spawns copies of one object template. The full spawn does the work; the shorter forms fill in the origin, the
// identity rotation and a unit scale. Position and rotation are world values, the scale is local under `parent`.
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;

  virtual Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                                           Engine::SceneNode* parent) = 0;

  Engine::SceneObject& Instantiate(Engine::SceneNode* parent) {
    return Instantiate(Engine::Vec3::Zero(), Engine::Quat::Identity(), Engine::Vec3::One(), parent);
  }
  Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::SceneNode* parent) {
    return Instantiate(position, Engine::Quat::Identity(), Engine::Vec3::One(), parent);
  }
  Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::Quat rotation, Engine::SceneNode* parent) {
    return Instantiate(position, rotation, Engine::Vec3::One(), parent);
  }
  Engine::SceneObject& Instantiate(Engine::Vec3 position, Engine::Vec3 scale, Engine::SceneNode* parent) {
    return Instantiate(position, Engine::Quat::Identity(), scale, parent);
  }

 protected:
  // Every spawn restarts the copy (a fresh on-enable, no routines left from its last life) and then places it.
  static void Place(Engine::SceneObject& copy, Engine::Vec3 position, Engine::Quat rotation, Engine::Vec3 scale,
                    Engine::SceneNode* parent) {
    copy.SetActive(false);
    copy.SetActive(true);
    Engine::SceneNode& node = copy.node();
    node.SetParent(parent, true);
    node.SetPositionAndRotation(position, rotation);
    node.SetLocalScale(scale);
  }
};

}  // namespace Ostwick::ObjectPooling
