/*
 * Makes the effect components available to the type registry by name. The string is what data has
 * to match, so it must stay the same even if the class is renamed.
 */
#include "game/TeleportSystem/Effects/EffectsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/TeleportSystem/Effects/AscendOnEnergyRelease.h"
#include "game/TeleportSystem/Effects/AscendingParticleEffect.h"
#include "game/TeleportSystem/Effects/GetAscendingParticlesInRadius.h"
#include "game/TeleportSystem/Effects/PushingEffect.h"
#include "game/TeleportSystem/Effects/RenderTrailOnAscend.h"
#include "game/TeleportSystem/Effects/TurnOnRigidbodyAfterAscend.h"

namespace Ostwick::TeleportSystem::Effects {

// Only concrete components can be entered; AscentListener and IProvideRaycastHitList have pure
// virtual methods and cannot be created themselves.
void RegisterEffectsTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<AscendOnEnergyRelease>("AscendOnEnergyRelease");
  registry.AddComponent<GetAscendingParticlesInRadius>("GetAscendingParticlesInRadius");
  registry.AddComponent<AscendingParticleEffect>("AscendingParticleEffect");
  registry.AddComponent<RenderTrailOnAscend>("RenderTrailOnAscend");
  registry.AddComponent<TurnOnRigidbodyAfterAscend>("TurnOnRigidbodyAfterAscend");
  registry.AddComponent<PushingEffect>("PushingEffect");
}

}  // namespace Ostwick::TeleportSystem::Effects
