/*
 * Ties name strings to the component classes of the charge cycle, in whatever registry the caller
 * passes in.
 */
#include "game/TeleportSystem/Teleportation/TeleportationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Core/InputManager.h"
#include "game/TeleportSystem/Effects/Vignette.h"
#include "game/TeleportSystem/Inputs/JoystickInput.h"
#include "game/TeleportSystem/Inputs/StandardDeadZoneLock.h"
#include "game/TeleportSystem/Inputs/TapInput.h"
#include "game/TeleportSystem/Teleportation/DischargeWhileOverloading.h"
#include "game/TeleportSystem/Teleportation/GetEnergyWithoutOverloading.h"
#include "game/TeleportSystem/Teleportation/MinimumEnergyLaw.h"
#include "game/TeleportSystem/Teleportation/NoTeleportZone.h"
#include "game/TeleportSystem/Teleportation/SlowdownTime.h"
#include "game/TeleportSystem/Teleportation/StandardTeleport.h"
#include "game/TeleportSystem/Teleportation/TeleportManager.h"

namespace Ostwick::TeleportSystem::Teleportation {

void RegisterTeleportationTypes(Engine::TypeRegistry& registry) {
  // A class from Core, registered here with the rest; TeleportManager subscribes to its touch
  // events on start.
  registry.AddComponent<Core::InputManager>("InputManager");
  // Scene files carry these strings, so a renamed class must keep its old string unless the scenes
  // change with it.
  registry.AddComponent<TeleportManager>("TeleportManager");
  registry.AddComponent<DischargeWhileOverloading>("DischargeWhileOverloading");
  registry.AddComponent<GetEnergyWithoutOverloading>("GetEnergyWithoutOverloading");
  // Registering a law does not put it to work: the manager asks only those on its own object.
  registry.AddComponent<MinimumEnergyLaw>("MinimumEnergyLaw");
  registry.AddComponent<NoTeleportZone>("NoTeleportZone");
  registry.AddComponent<StandardTeleport>("StandardTeleport");
  // Finds the manager through its singleton and listens to its events, so it need not sit on the
  // manager's object.
  registry.AddComponent<SlowdownTime>("SlowdownTime");
  registry.AddComponent<Inputs::JoystickInput>("JoystickInput");
  registry.AddComponent<Inputs::TapInput>("TapInput");
  registry.AddComponent<Inputs::StandardDeadZoneLock>("StandardDeadZoneLock");
  registry.AddComponent<Effects::Vignette>("Vignette");
}

}  // namespace Ostwick::TeleportSystem::Teleportation
