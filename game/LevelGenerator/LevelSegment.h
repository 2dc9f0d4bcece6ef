#pragma once
#include "engine/core/Component.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

// Sits on the root of every segment template: how far along +z the segment reaches from its own origin, so the
// level builder knows where the next one starts. Segments are authored from z 0 forward and span the lane's width.
class LevelSegment : public Engine::Component {
 public:
  float length = 10.0f;

  static void Describe(Engine::Fields<LevelSegment>& f);
};

}  // namespace Ostwick::LevelGenerator
