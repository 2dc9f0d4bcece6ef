#pragma once
#include <array>
#include <filesystem>
#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/LayerNames.h"
#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"

namespace Engine {

// Project-wide settings (content/project.json):
//   {"layers": {"Default": 0, "Player": 8, "Obstacle": 9},
//    "disabledCollisions": [["Debris", "Player"]],
//    "gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//    "fixedDeltaTime": 0.02, "maximumDeltaTime": 0.333, "targetFrameRate": 60}
// Every key is optional; layer pairs collide unless listed in "disabledCollisions".
struct ProjectSettings {
  LayerNames layers;
  // Row i: the layers that layer i collides with. Symmetric.
  std::array<LayerBits, LayerNames::Count> collisionMasks;
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int targetFrameRate = 60;

  ProjectSettings();

  bool Collides(int layerA, int layerB) const;
  void SetCollides(int layerA, int layerB, bool collides);

  // Raises LoadError naming `displayName` and the bad value.
  static ProjectSettings Load(const std::filesystem::path& file, const std::string& displayName);
  // The file form Load reads, every key written.
  Json ToJson() const;
};

}  // namespace Engine
