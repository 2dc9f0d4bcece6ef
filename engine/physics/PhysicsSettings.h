#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/LayerBits.h"
#include "engine/math/Vec3.h"

namespace Engine {

// The project-wide physics settings: what the content's project file will carry. Plain data with a few checked
// helpers; a PhysicsWorld takes a copy when it is made.
struct PhysicsSettings {
  static constexpr int LayerCount = 32;

  // Layer names, by index; an empty name is an unnamed layer and never matches a lookup. Layer 0 is "Default".
  std::array<std::string, LayerCount> layerNames{"Default"};
  // Row i holds the layers that layer i collides with. Kept symmetric by SetLayersCollide; all layers collide with
  // all by default.
  std::array<LayerBits, LayerCount> collisionMatrix = AllCollide();
  // The global gravity vector (an acceleration, units per second squared).
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  // Whether ray casts, sweeps and overlaps report trigger volumes.
  bool queriesHitTriggers = true;

  // The index of the layer with this name, or none for an unknown (or empty) name.
  std::optional<int> LayerIndex(std::string_view name) const;
  // The layers with these names; unknown names add nothing.
  LayerBits Mask(std::initializer_list<std::string_view> names) const;
  bool LayersCollide(int a, int b) const;
  // Both directions at once. Throws Error for a layer outside 0..31.
  void SetLayersCollide(int a, int b, bool collide);
  // Throws Error for a layer outside 0..31.
  void SetLayerName(int layer, std::string name);

 private:
  static std::array<LayerBits, LayerCount> AllCollide();
};

}  // namespace Engine
