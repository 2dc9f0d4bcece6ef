#include "game/TeleportSystem/Penetration/ProceduralVelocity.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Ostwick::TeleportSystem::Penetration {

void ProceduralVelocity::Describe(Engine::Fields<ProceduralVelocity>& f) {
  f.Add("minSpeed", &ProceduralVelocity::minSpeed)
      .Add("maxSpeed", &ProceduralVelocity::maxSpeed)
      .Add("lifeTime", &ProceduralVelocity::lifeTime);
}

void ProceduralVelocity::OnStart() {
  _rb = sceneObject().GetComponent<Engine::RigidBody>();
  _renderer = sceneObject().GetComponent<Engine::MeshRenderer>();
  Engine::Random& random = Engine::Random::Of(*this);
  // Drawn in the order x, y, z, so a seeded run throws the same pieces.
  const float x = random.Range(minSpeed.x, maxSpeed.x);
  const float y = random.Range(minSpeed.y, maxSpeed.y);
  const float z = random.Range(minSpeed.z, maxSpeed.z);
  _rb->SetVelocity({x, y, z});
  StartRoutine(FadeOut());
}

Engine::Routine ProceduralVelocity::FadeOut() {
  // The renderer's own copy of its material: fading this piece must not fade the others that share it.
  Engine::Material& material = _renderer->material();
  Engine::ColorRGBA color = material.GetColor(Engine::Material::ColorProperty);
  float t = 0.0f;
  while (t < lifeTime) {
    t = std::min(t + clock().deltaTime(), lifeTime);
    color.a = 1.0f - t / lifeTime;
    material.SetColor(Engine::Material::ColorProperty, color);
    co_await Engine::WaitFrame{};
  }
  runtime()->Destroy(sceneObject());
}

}  // namespace Ostwick::TeleportSystem::Penetration
