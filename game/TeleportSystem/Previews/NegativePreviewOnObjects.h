#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerBits.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/TeleportSystem/Previews/IProvidePreviewType.h"

namespace Engine {
class PhysicsWorld;
}  // namespace Engine

namespace Ostwick::TeleportSystem::Previews {

// Votes negative when the landing point overlaps obstacles, and tints those obstacles so the player sees what is in
// the way. Every call first gives the obstacles tinted by the previous call their own look back; the release does
// too, so no block stays tinted after a charge.
class NegativePreviewOnObjects : public Engine::Behaviour, public IProvidePreviewType {
 public:
  struct Obstacle {
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    Obstacle(Engine::Ref<Engine::Collider> c, Engine::Ref<Engine::MeshRenderer> r) : collider(c), meshRenderer(r) {}
  };

  Engine::LayerBits obstacleMask;
  // Worn by a restored obstacle whose own materials were never recorded.
  std::shared_ptr<Engine::Material> defaultObstacleMaterial;
  std::shared_ptr<Engine::Material> negativeObstacleMaterial;

  const PreviewTypeContainer& GetPreviewType(Engine::Vec3 teleportPosition, bool canTeleport) override;
  // Gives every obstacle tinted by the last call its own look back.
  void RestoreObstacles();

  float colliderRadius() const { return _colliderRadius; }
  const std::vector<Obstacle>& lastHitObstacles() const { return _lastHitObstacles; }

  static void Describe(Engine::Fields<NegativePreviewOnObjects>& f);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // An obstacle's materials as they were before its first tint.
  struct OwnLook {
    Engine::Ref<Engine::MeshRenderer> renderer;
    std::vector<std::shared_ptr<Engine::Material>> materials;
  };

  void Tint(Engine::Collider& collider);
  const OwnLook* FindOwnLook(const Engine::MeshRenderer& renderer) const;
  void RecordOwnLook(Engine::MeshRenderer& renderer);
  void ReportWithoutRenderer(const Engine::Collider& collider);

  float _colliderRadius = 0.5f;
  std::vector<Obstacle> _lastHitObstacles;
  std::vector<Engine::Ref<Engine::Collider>> _hits;
  std::vector<OwnLook> _ownLooks;
  std::vector<Engine::ObjectId> _reportedWithoutRenderer;
  Engine::PhysicsWorld* _world = nullptr;
  bool _subscribed = false;
  bool _reportedNoRegistry = false;
};

}  // namespace Ostwick::TeleportSystem::Previews
