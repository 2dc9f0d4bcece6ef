#pragma once
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace Engine {
template <class T>
class Fields;
}

namespace Ostwick::LevelGenerator {

// One entry of a module: a segment template, and whether the module may also draw it at random once its entries
// have been handed out in turn. Written {"isRandomizable": true, "segmentTemplate": "templates/Segments/Wall.json"}.
struct RandomizableSegment {
  bool isRandomizable = false;
  Engine::Ref<Engine::ObjectTemplate> segmentTemplate;

  static void Describe(Engine::Fields<RandomizableSegment>& f);
};

}  // namespace Ostwick::LevelGenerator
