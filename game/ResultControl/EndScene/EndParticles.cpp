/*
 * Activates the listed objects, either when the end trigger fires or when J is pressed.
 */
#include "game/ResultControl/EndScene/EndParticles.h"

#include "engine/assets/Fields.h"
#include "engine/input/Input.h"

namespace Ostwick::ResultControl::EndScene {

void EndParticles::Describe(Engine::Fields<EndParticles>& f) {
  f.Add("particles", &EndParticles::particles);
}

void EndParticles::OnEndingLevel() {
  for (const Engine::Ref<Engine::SceneObject>& p : particles) {
    // A reference that yields null is skipped, so the list may have gaps.
    if (Engine::SceneObject* object = p.Get()) {
      object->SetActive(true);
    }
  }
}

void EndParticles::OnFrame() {
  if (Engine::Input::Of(*this).GetKeyDown(Engine::Key::J)) {
    OnEndingLevel();
  }
}

}  // namespace Ostwick::ResultControl::EndScene
