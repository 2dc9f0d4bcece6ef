#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Curve.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::ResultControl {

// Plays a uniform scale over `bumpTime` seconds of real time along `bumpCurve` (over 0..1), so that a panel or a
// button pops in when it appears, also while time stands still after a loss.
class ScaleBump : public Engine::Behaviour {
 public:
  float bumpTime = 0.3f;
  Engine::Curve bumpCurve;
  bool bumpOnStart = true;

  static void Describe(Engine::Fields<ScaleBump>& f);

 protected:
  void OnStart() override;

 private:
  void StartBumping(Engine::SceneNode& node);
  Engine::Routine Bump(Engine::Ref<Engine::SceneNode> node);
};

}  // namespace Ostwick::ResultControl
