/*
 * Switches a particle's trail emission on as it rises and off as it lands; a particle without a
 * TrailRenderer is passed over.
 */
#include "game/TeleportSystem/Effects/RenderTrailOnAscend.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"

namespace Ostwick::TeleportSystem::Effects {

void RenderTrailOnAscend::SetEmitting(const Engine::SceneNode& particle, bool emitting) {
  if (auto* trail = particle.sceneObject().GetComponent<Engine::TrailRenderer>()) {
    trail->emitting = emitting;
  }
}

}  // namespace Ostwick::TeleportSystem::Effects
