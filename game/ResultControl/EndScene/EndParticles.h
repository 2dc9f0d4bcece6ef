#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"
#include "game/ResultControl/EndScene/EndReaction.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::ResultControl::EndScene {

// Switches the celebration on when the level is won. The key J does the same at any time, to look at them.
class EndParticles : public EndReaction {
 public:
  std::vector<Engine::Ref<Engine::SceneObject>> particles;

  static void Describe(Engine::Fields<EndParticles>& f);

 protected:
  void OnEndingLevel() override;
  void OnFrame() override;
};

}  // namespace Ostwick::ResultControl::EndScene
