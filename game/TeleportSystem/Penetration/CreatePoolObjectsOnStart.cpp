#include "game/TeleportSystem/Penetration/CreatePoolObjectsOnStart.h"

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Core/ConfigurationError.h"
#include "game/Core/Utilities/Fnd.h"
#include "game/TeleportSystem/Penetration/DisintegrateOnPenetration.h"

namespace Ostwick::TeleportSystem::Penetration {

void CreatePoolObjectsOnStart::Describe(Engine::Fields<CreatePoolObjectsOnStart>& f) {
  f.Add("cubeAmount", &CreatePoolObjectsOnStart::cubeAmount);
}

void CreatePoolObjectsOnStart::OnStart() {
  StartRoutine(CreatePoolObjects());
}

Engine::Routine CreatePoolObjectsOnStart::CreatePoolObjects() {
  // The disintegration makes its pool on its own start, which has run by the next frame.
  co_await Engine::WaitFrame{};
  const Engine::Ref<DisintegrateOnPenetration>& disintegration = DisintegrateOnPenetration::I;
  ObjectPooling::LifetimePool* pool = disintegration ? disintegration->cubePool() : nullptr;
  if (pool == nullptr) {
    Core::ConfigurationError::Report(*this, "no DisintegrateOnPenetration with a cube pool in the scene");
    co_return;
  }
  std::vector<ObjectPooling::PoolableObject*> created;
  created.reserve(cubeAmount > 0 ? static_cast<std::size_t>(cubeAmount) : 0u);
  Engine::SceneNode& own = node();
  Core::Utilities::Fnd::Repeat(cubeAmount, [&] {
    Engine::SceneObject& cube = pool->Instantiate(own.position(), Engine::Quat::Identity(), &own);
    created.push_back(cube.GetComponent<ObjectPooling::PoolableObject>());
  });
  // One line for the whole pool: a line per copy buried the level's start in hundreds of identical lines.
  if (!created.empty()) {
    Engine::Log::Info("{}: {} copies pooled", created.front()->name(), created.size());
  }
  for (ObjectPooling::PoolableObject* cube : created) {
    cube->DestroyWithPooling();
  }
}

}  // namespace Ostwick::TeleportSystem::Penetration
