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
  // Contacts with anything else are ignored, so they are not delivered at all (debris meets debris far more often
  // than the ground).
  SetContactLayers(_groundLayer ? Engine::LayerBits::Of(*_groundLayer) : Engine::LayerBits::None());
  // Only the landing counts: the end of a ground contact is not delivered either.
  SetHearsContactEnds(false);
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
