/*
 * Tests a sphere at the landing point and turns the result into a vote and a tint. GetPreviewType
 * runs the query, undoes the previous tint, then passes each hit to Tint, which records a
 * renderer's materials once before replacing them. Two lists carry state between calls:
 * _lastHitObstacles holds what the last call hit and is emptied by RestoreObstacles, while
 * _ownLooks keeps the recorded materials for later tints. RestoreObstacles also runs on the
 * release event, to which OnStart subscribes it.
 */
#include "game/TeleportSystem/Previews/NegativePreviewOnObjects.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/Core/ConfigurationError.h"
#include "game/Player/PlayerController.h"
#include "game/TeleportSystem/Previews/PreviewManager.h"
#include "game/TeleportSystem/Previews/PreviewTypeContainers.h"

namespace Ostwick::TeleportSystem::Previews {

namespace {
// Room for the blocks one landing overlaps, so that marking them never allocates in a charge frame.
constexpr std::size_t ExpectedHits = 16;
}  // namespace

void NegativePreviewOnObjects::Describe(Engine::Fields<NegativePreviewOnObjects>& f) {
  f.Add("obstacleMask", &NegativePreviewOnObjects::obstacleMask)
      .Add("defaultObstacleMaterial", &NegativePreviewOnObjects::defaultObstacleMaterial)
      .Add("negativeObstacleMaterial", &NegativePreviewOnObjects::negativeObstacleMaterial);
}

void NegativePreviewOnObjects::OnStart() {
  _lastHitObstacles.reserve(ExpectedHits);
  _hits.reserve(ExpectedHits);
  _ownLooks.reserve(ExpectedHits);
  _world = Engine::PhysicsWorld::Find(*runtime());
  if (_world == nullptr) {
    Core::ConfigurationError::Report(*this, "the scene has no physics world; no landing reads as blocked");
  }
  const Player::PlayerController* controller = Player::PlayerController::I.Get();
  const Engine::SceneObject* player = controller != nullptr ? controller->player.Get() : nullptr;
  const Engine::SphereCollider* sphere = player != nullptr ? player->GetComponent<Engine::SphereCollider>() : nullptr;
  if (sphere != nullptr) {
    // The collider's radius is local, so the x scale brings it to world size: 0.5 at a scale of 2
    // tests a radius of 1.
    _colliderRadius = sphere->radius() * player->node().lossyScale().x;
  } else {
    Core::ConfigurationError::Report(*this, "no player with a SphereCollider; the landing is tested with radius 0.5");
  }
  if (PreviewManager* previews = PreviewManager::I.Get()) {
    previews->OnPreviewRelease.Subscribe<&NegativePreviewOnObjects::RestoreObstacles>(this);
    _subscribed = true;
  }
}

void NegativePreviewOnObjects::OnDestroy() {
  PreviewManager* previews = PreviewManager::I.Get();
  // The flag covers a start that found no manager, and the null test covers a manager that is gone
  // before this component.
  if (_subscribed && previews != nullptr) {
    previews->OnPreviewRelease.Unsubscribe<&NegativePreviewOnObjects::RestoreObstacles>(this);
  }
}

const PreviewTypeContainer& NegativePreviewOnObjects::GetPreviewType(Engine::Vec3 teleportPosition,
                                                                     bool /*canTeleport*/) {
  // Emptied before the world is tested, so that without a physics world no earlier hits remain and
  // the vote is positive.
  _hits.clear();
  if (_world != nullptr) {
    _world->OverlapSphere(teleportPosition, _colliderRadius, obstacleMask, _hits);
  }
  // Must come before the tinting below: run after it, this would undo the new tint and empty the
  // new list.
  RestoreObstacles();
  if (_hits.empty()) {
    return PreviewTypeContainers::Find(PreviewTypes::Positive, *this, _reportedNoRegistry);
  }
  for (const Engine::Ref<Engine::Collider>& hit : _hits) {
    // A hit whose collider is gone is not tinted, but the vote stays negative, as it depends only
    // on the list having entries.
    if (Engine::Collider* collider = hit.Get()) {
      Tint(*collider);
    }
  }
  return PreviewTypeContainers::Find(PreviewTypes::Negative, *this, _reportedNoRegistry);
}

void NegativePreviewOnObjects::RestoreObstacles() {
  for (const Obstacle& obstacle : _lastHitObstacles) {
    Engine::MeshRenderer* renderer = obstacle.meshRenderer.Get();
    if (renderer == nullptr) {
      continue;  // broken meanwhile
    }
    if (const OwnLook* own = FindOwnLook(*renderer)) {
      // The whole list goes back, so a renderer with several materials regains each of them.
      renderer->materials = own->materials;
    } else if (defaultObstacleMaterial != nullptr) {
      renderer->SetSharedMaterial(defaultObstacleMaterial);
    }
  }
  _lastHitObstacles.clear();
}

// A collider without a renderer still makes the landing negative; there is only nothing to tint.
void NegativePreviewOnObjects::Tint(Engine::Collider& collider) {
  Engine::MeshRenderer* renderer = collider.sceneObject().GetComponent<Engine::MeshRenderer>();
  if (renderer == nullptr) {
    ReportWithoutRenderer(collider);
  } else {
    // Recorded only once. When two colliders share a renderer, the second finds it already tinted,
    // and recording again would save the negative material as its own look.
    if (FindOwnLook(*renderer) == nullptr) {
      RecordOwnLook(*renderer);
    }
    if (negativeObstacleMaterial != nullptr) {
      renderer->SetSharedMaterial(negativeObstacleMaterial);
    }
  }
  // Added without a renderer too, so that lastHitObstacles() still lists the collider;
  // RestoreObstacles skips the empty reference.
  _lastHitObstacles.emplace_back(&collider, renderer);
}

const NegativePreviewOnObjects::OwnLook* NegativePreviewOnObjects::FindOwnLook(
    const Engine::MeshRenderer& renderer) const {
  for (const OwnLook& own : _ownLooks) {
    if (own.renderer == &renderer) {
      return &own;
    }
  }
  return nullptr;
}

// Looks of broken obstacles are dropped here, so the list holds no more than the live obstacles ever tinted.
void NegativePreviewOnObjects::RecordOwnLook(Engine::MeshRenderer& renderer) {
  // Erasing and adding can move the records, so a pointer from FindOwnLook must not be kept across
  // this call.
  std::erase_if(_ownLooks, [](const OwnLook& own) { return own.renderer.IsNone(); });
  _ownLooks.push_back({&renderer, renderer.materials});
}

// Reports once per object, by its id, since the same obstacle can be hit in every charge frame.
void NegativePreviewOnObjects::ReportWithoutRenderer(const Engine::Collider& collider) {
  const Engine::ObjectId id = collider.sceneObject().id();
  if (std::find(_reportedWithoutRenderer.begin(), _reportedWithoutRenderer.end(), id) !=
      _reportedWithoutRenderer.end()) {
    return;
  }
  _reportedWithoutRenderer.push_back(id);
  Engine::Log::Error("'{}' is on an obstacle layer but has no MeshRenderer: the landing on it is negative, untinted",
                     collider.sceneObject().path());
}

}  // namespace Ostwick::TeleportSystem::Previews
