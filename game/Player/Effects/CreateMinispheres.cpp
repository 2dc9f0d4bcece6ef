/*
 * Works out evenly spaced points on a horizontal circle around the node's world position and
 * instantiates the template at each, with the node as parent. This happens once in OnStart, so
 * later changes to `amount` or `distance` move nothing.
 */
#include "game/Player/Effects/CreateMinispheres.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "game/Core/ConfigurationError.h"
#include "game/Core/Utilities/Ext.h"

namespace Ostwick::Player::Effects {

void CreateMinispheres::Describe(Engine::Fields<CreateMinispheres>& f) {
  f.Add("minisphereTemplate", &CreateMinispheres::minisphereTemplate)
      .Add("amount", &CreateMinispheres::amount)
      .Add("distance", &CreateMinispheres::distance);
}

// The first sphere stands `distance` ahead along +z, the others follow at equal angles about the vertical axis.
void CreateMinispheres::OnStart() {
  // No spheres is a valid setting and is not reported; leaving here also keeps the division below
  // away from zero.
  if (amount <= 0) {
    return;
  }
  if (!minisphereTemplate) {
    Core::ConfigurationError::Report(*this, "minisphereTemplate is not set; no spheres are placed");
    return;
  }
  const float step = 360.0f / static_cast<float>(amount);
  const Engine::Vec3 center = node().position();
  for (int i = 0; i < amount; ++i) {
    // An amount of 4 gives a step of 90 and angles of 0, 90, 180 and 270.
    const Engine::Vec3 at = center + Core::Utilities::Ext::LengthdirXZ(distance, step * static_cast<float>(i));
    runtime()->Instantiate(*minisphereTemplate, at, Engine::Quat::Identity(), &node());
  }
}

}  // namespace Ostwick::Player::Effects
