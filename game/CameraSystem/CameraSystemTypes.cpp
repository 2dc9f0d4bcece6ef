#include "game/CameraSystem/CameraSystemTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "game/CameraSystem/CameraController.h"
#include "game/CameraSystem/CameraEffects/CameraShake.h"
#include "game/CameraSystem/CameraEffects/CameraSwooshEffect.h"
#include "game/CameraSystem/CameraEffects/ChromaticAberrationEffect.h"
#include "game/CameraSystem/CameraEffects/MotionBlurEffect.h"
#include "game/CameraSystem/GetTargetPosition.h"

namespace Ostwick::CameraSystem {

void RegisterCameraSystemTypes(Engine::TypeRegistry& registry) {
  registry.AddComponent<CameraController>("CameraController");
  registry.AddComponent<GetTargetPosition>("GetTargetPosition");
  registry.AddComponent<CameraEffects::CameraShake>("CameraShake");
  registry.AddComponent<CameraEffects::CameraSwooshEffect>("CameraSwooshEffect");
  registry.AddComponent<CameraEffects::ChromaticAberrationEffect>("ChromaticAberrationEffect");
  registry.AddComponent<CameraEffects::MotionBlurEffect>("MotionBlurEffect");
}

}  // namespace Ostwick::CameraSystem
