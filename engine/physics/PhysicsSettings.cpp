/*
 * Looks up layers by name and keeps the matrix of which layers collide. Lookups are lenient,
 * giving none, an empty mask or false for bad input, while the setters throw. Both work on fixed
 * arrays of 32 entries, so an index is checked before it is used.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Error.h"

namespace Engine {
namespace {
void CheckLayer(int layer, const char* what) {
  if (layer < 0 || layer >= PhysicsSettings::LayerCount) {
    throw Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
  }
}
}  // namespace

std::array<LayerBits, PhysicsSettings::LayerCount> PhysicsSettings::AllCollide() {
  std::array<LayerBits, LayerCount> rows;
  rows.fill(LayerBits::All());
  return rows;
}

std::optional<int> PhysicsSettings::LayerIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) {
    return std::nullopt;
  }
  for (int i = 0; i < LayerCount; ++i) {
    if (layerNames[static_cast<std::size_t>(i)] == name) {
      return i;
    }
  }
  return std::nullopt;
}

LayerBits PhysicsSettings::Mask(std::initializer_list<std::string_view> names) const {
  LayerBits bits;
  for (std::string_view name : names) {
    if (auto layer = LayerIndex(name)) {
      bits = bits.With(*layer);
    }
  }
  return bits;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  if (a < 0 || a >= LayerCount || b < 0 || b >= LayerCount) {
    return false;
  }
  return collisionMatrix[static_cast<std::size_t>(a)].Contains(b);
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
  // Both checks come before either write, so a throw leaves the matrix unchanged.
  CheckLayer(a, "SetLayersCollide");
  CheckLayer(b, "SetLayersCollide");
  auto& rowA = collisionMatrix[static_cast<std::size_t>(a)];
  auto& rowB = collisionMatrix[static_cast<std::size_t>(b)];
  // Turning off 3 and 5 takes 5 out of row 3 and 3 out of row 5, which keeps LayersCollide the
  // same in either order.
  rowA = collide ? rowA.With(b) : rowA.Without(b);
  rowB = collide ? rowB.With(a) : rowB.Without(a);
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
  CheckLayer(layer, "SetLayerName");
  layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace Engine
