/*
 * Accumulates three Euler angles and rewrites the node's rotation from them, replacing a rotation
 * set elsewhere.
 */
#include "game/Player/RotationEffect.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/SceneNode.h"

namespace Ostwick::Player {

void RotationEffect::Describe(Engine::Fields<RotationEffect>& f) {
  f.Add("rotationSpeed", &RotationEffect::rotationSpeed).State("rotation", &RotationEffect::_rotation);
}

void RotationEffect::OnFixedStep() {
  // At 350 a speed of 20 gives 10; fmod keeps the sign, so -350 with -20 gives -10.
  _rotation.x = std::fmod(_rotation.x + rotationSpeed.x, 360.0f);
  _rotation.y = std::fmod(_rotation.y + rotationSpeed.y, 360.0f);
  _rotation.z = std::fmod(_rotation.z + rotationSpeed.z, 360.0f);
  node().SetRotation(Engine::Quat::Euler(_rotation));
}

}  // namespace Ostwick::Player
