/*
 * Turns physics callbacks into game reactions. An overlap first calls the object's own trigger
 * interface, then raises the enter event, and only then checks the layer for a loss or a pickup.
 * The other three callbacks just raise their event.
 */
#include "game/Player/PlayerCollisions.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Collectables/Interfaces/ICollectable.h"
#include "game/Core/DebugManager.h"
#include "game/Player/Interfaces/ITriggeredByPlayer.h"
#include "game/ResultControl/ResultController.h"

namespace Ostwick::Player {

void PlayerCollisions::OnOverlapBegin(Engine::Collider& other) {
  // The object and its collider are used again after Interact and the event, so a handler must not
  // destroy them at once.
  Engine::SceneObject& object = other.sceneObject();
  if (auto* triggered = object.GetComponent<Interfaces::ITriggeredByPlayer>()) {
    triggered->Interact();
  }
  OnPlayerTriggerEnter.Raise(other);
  if (IsOnLayer(other, ObstacleLayer)) {
    const Core::DebugManager* debug = Core::DebugManager::I.Get();
    ResultControl::ResultController* results = ResultControl::ResultController::I.Get();
    // Without a debug manager the player counts as vulnerable; without a result controller the hit
    // has no effect.
    if ((debug == nullptr || !debug->invincible) && results != nullptr) {
      results->LoseGame();
    }
  } else if (IsOnLayer(other, CollectableLayer)) {
    if (auto* collectable = object.GetComponent<Collectables::Interfaces::ICollectable>()) {
      collectable->Collect();
    }
  }
}

void PlayerCollisions::OnOverlapEnd(Engine::Collider& other) {
  OnPlayerTriggerExit.Raise(other);
}

void PlayerCollisions::OnContactBegin(const Engine::Contact& contact) {
  OnPlayerCollisionEnter.Raise(contact);
}

void PlayerCollisions::OnContactEnd(const Engine::Contact& contact) {
  OnPlayerCollisionExit.Raise(contact);
}

// Looked up at each contact; a layer name the project does not have matches nothing.
bool PlayerCollisions::IsOnLayer(const Engine::Collider& other, const char* layerName) const {
  const std::optional<int> layer = Engine::PhysicsWorld::Of(*runtime()).LayerIndex(layerName);
  return layer && other.sceneObject().layer() == *layer;
}

}  // namespace Ostwick::Player
