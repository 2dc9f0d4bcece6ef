/*
 * Declares the link between the player's physics callbacks and the rest of the game. Overlaps and
 * contacts arrive through two receiver interfaces and leave through four static events, so a
 * listener can subscribe without holding the player instance.
 */
#pragma once
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/physics/Contact.h"
#include "engine/physics/IContactReceiver.h"
#include "engine/physics/IOverlapReceiver.h"
#include "game/Core/Utilities/Singleton.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Ostwick::Player {

// The player's contact dispatcher: entering a triggered object makes it react, entering an obstacle loses the level,
// entering a collectable collects it. Every contact is republished as a class-level event.
class PlayerCollisions : public Core::Utilities::Singleton<PlayerCollisions>,
                         public Engine::IOverlapReceiver,
                         public Engine::IContactReceiver {
 public:
  using PlayerTriggerHandler = Engine::Delegate<void(Engine::Collider&)>;
  using PlayerCollisionHandler = Engine::Delegate<void(const Engine::Contact&)>;

  // Matched against the project's layer names by text, so renaming the layer there without
  // changing this constant stops obstacles from losing the level.
  static constexpr const char* ObstacleLayer = "Obstacle";
  static constexpr const char* CollectableLayer = "Collectable";

  // Raised after the touched object's Interact but before the layer checks, so listeners hear of a
  // collectable before this class collects it.
  static inline Engine::Event<PlayerTriggerHandler, PlayerCollisions> OnPlayerTriggerEnter{"PlayerCollisions",
                                                                                           "OnPlayerTriggerEnter"};
  static inline Engine::Event<PlayerTriggerHandler, PlayerCollisions> OnPlayerTriggerExit{"PlayerCollisions",
                                                                                          "OnPlayerTriggerExit"};
  // A contact raises this event and does nothing more; losing on an obstacle goes through the
  // overlap path.
  static inline Engine::Event<PlayerCollisionHandler, PlayerCollisions> OnPlayerCollisionEnter{
      "PlayerCollisions", "OnPlayerCollisionEnter"};
  static inline Engine::Event<PlayerCollisionHandler, PlayerCollisions> OnPlayerCollisionExit{"PlayerCollisions",
                                                                                              "OnPlayerCollisionExit"};

  void OnOverlapBegin(Engine::Collider& other) override;
  void OnOverlapEnd(Engine::Collider& other) override;
  void OnContactBegin(const Engine::Contact& contact) override;
  void OnContactEnd(const Engine::Contact& contact) override;

 private:
  // Compares the layer of the collider's scene object.
  bool IsOnLayer(const Engine::Collider& other, const char* layerName) const;
};

}  // namespace Ostwick::Player
