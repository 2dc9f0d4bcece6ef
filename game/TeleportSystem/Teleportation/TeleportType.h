#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Vec3.h"
#include "game/CameraSystem/Interfaces/ICameraEffect.h"

namespace Engine {
template <class T>
class Fields;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Teleportation {

// What every teleport type shares: the node it moves, the camera effect played after each move and the teleport
// events. Subclasses raise the events through BeforeTeleported and AfterTeleported.
class TeleportType : public Engine::Behaviour {
 public:
  using TeleportHandler = Engine::Delegate<void()>;
  using TeleportHandlerWithPosition = Engine::Delegate<void(Engine::Vec3)>;

  Engine::Event<TeleportHandler, TeleportType> OnBeforeTeleported{this, "OnBeforeTeleported"};
  Engine::Event<TeleportHandlerWithPosition, TeleportType> OnBeforeTeleportedWithPosition{
      this, "OnBeforeTeleportedWithPosition"};
  Engine::Event<TeleportHandler, TeleportType> OnAfterTeleported{this, "OnAfterTeleported"};

  // The player. Authored.
  Engine::Ref<Engine::SceneNode> objectToBeTeleported;

  static void Describe(Engine::Fields<TeleportType>& f);

 protected:
  // Only its subclasses are components.
  TeleportType() = default;

  void OnCreate() override;
  void OnStart() override;

  // Raises OnBeforeTeleported, then OnBeforeTeleportedWithPosition.
  void BeforeTeleported(Engine::Vec3 teleportPosition);
  void AfterTeleported();
  // Without an effect on the object (reported when the scene starts) the step is skipped.
  void ApplyCameraEffect();

 private:
  Engine::Ref<CameraSystem::Interfaces::ICameraEffect> _cameraEffect;
};

}  // namespace Ostwick::TeleportSystem::Teleportation
