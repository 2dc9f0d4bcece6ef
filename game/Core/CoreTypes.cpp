#include "game/Core/CoreTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/Core/ApplicationManager.h"
#include "game/Core/DebugManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelNo.h"
#include "game/Core/Utilities/EnumModifier.h"

namespace Ostwick::Core {

void RegisterCoreTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<ApplicationManager>("ApplicationManager");
  registry.AddComponent<DebugManager>("DebugManager");
  registry.AddComponent<GameManager>("GameManager");
  registry.AddComponent<LevelNo>("LevelNo");
  registry.AddComponent<Utilities::EnumModifier>("EnumModifier");
}

}  // namespace Ostwick::Core
