#include "game/TeleportSystem/Penetration/StartDestructSequenceOnTouchGround.h"

#include "engine/assets/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Core/ConfigurationError.h"

namespace Ostwick::TeleportSystem::Penetration {

void StartDestructSequenceOnTouchGround::Describe(Engine::Fields<StartDestructSequenceOnTouchGround>& f) {
  f.Add("groundLayerMask", &StartDestructSequenceOnTouchGround::groundLayerMask);
}

void StartDestructSequenceOnTouchGround::OnEnable() {
  _touchedGround = false;
}

void StartDestructSequenceOnTouchGround::OnStart() {
  // Layer names are project settings, fixed while the game runs: the name is looked up once, not per contact.
  const Engine::PhysicsWorld* world = Engine::PhysicsWorld::Find(*runtime());
  _groundLayer = world != nullptr ? world->LayerIndex(groundLayerMask) : std::nullopt;
  if (!_groundLayer) {
    Core::ConfigurationError::Report(
        *this, "groundLayerMask '" + groundLayerMask + "' names no physics layer; the cube never starts sinking");
  }
}

void StartDestructSequenceOnTouchGround::OnContactBegin(const Engine::Contact& contact) {
  if (_touchedGround || !_groundLayer || contact.other->sceneObject().layer() != *_groundLayer) {
    return;
  }
  _touchedGround = true;
  OnTouchGround.Raise();
}

}  // namespace Ostwick::TeleportSystem::Penetration
