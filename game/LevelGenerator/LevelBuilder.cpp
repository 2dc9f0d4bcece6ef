/*
 * Turns the scene's level number into a row of instantiated segments. OnCreate finds the generator
 * and the LevelNo, asks for the templates, then lays them while a running z moves the start of
 * each one past the last. An early return leaves segments empty and laneLength 0.
 */
#include "game/LevelGenerator/LevelBuilder.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/Core/LevelNo.h"
#include "game/LevelGenerator/LevelGenerator.h"
#include "game/LevelGenerator/LevelSegment.h"

namespace Ostwick::LevelGenerator {

void LevelBuilder::Describe(Engine::Fields<LevelBuilder>& f) {
  f.State("segments", &LevelBuilder::segments).State("laneLength", &LevelBuilder::laneLength);
}

void LevelBuilder::OnCreate() {
  Engine::Runtime& scene = *runtime();
  const std::string& who = sceneObject().name();
  const LevelGenerator* generator = LevelGenerator::Instance(scene);
  if (generator == nullptr) {
    Engine::Log::Error("{}: the LevelBuilder finds no active LevelGenerator in the scene; the lane stays empty", who);
    return;
  }
  const Core::LevelNo* levelNo = scene.FindFirstActive<Core::LevelNo>();
  if (levelNo == nullptr) {
    Engine::Log::Error("{}: the LevelBuilder finds no LevelNo in the scene; the lane stays empty", who);
    return;
  }
  // LevelNo counts from 1 and the generator from 0, so level 1 asks for index 0. GetLevel logs its
  // own failures, hence the silent return below.
  const std::optional<LevelGenerator::Segments> level = generator->GetLevel(levelNo->levelNo - 1);
  if (!level) {
    return;
  }
  Engine::SceneNode& lane = sceneObject().node();
  float z = 0.0f;
  for (const Engine::Ref<Engine::ObjectTemplate>& segment : *level) {
    // Placed before it wakes, so its bodies start where they belong.
    const Engine::SceneNode& root = segment->root().node();
    Engine::SceneObject& laid =
        scene.Instantiate(segment->root(), lane.TransformPoint(root.localPosition() + Engine::Vec3{0, 0, z}),
                          lane.rotation() * root.localRotation(), &lane);
    segments.emplace_back(&laid);
    if (const auto* piece = segment->root().GetComponent<LevelSegment>()) {
      // Lengths 10 and 15 put the segments at z 0 and 10 and end the lane at 25.
      z += piece->length;
    } else {
      Engine::Log::Error("{}: the segment template {} has no LevelSegment to give its length", who, segment->name());
    }
  }
  laneLength = z;
}

}  // namespace Ostwick::LevelGenerator
