#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::TeleportSystem::Penetration {

// Carried by an obstacle whose debris must fill another size than its own local scale (a mesh that is not a unit
// cube, a parent that scales it).
class DisintegrationScale : public Engine::Behaviour {
 public:
  bool useDefaultScale = true;
  Engine::Vec3 customScale;

  static void Describe(Engine::Fields<DisintegrationScale>& f);

  Engine::Vec3 GetScale() const;
};

}  // namespace Ostwick::TeleportSystem::Penetration
