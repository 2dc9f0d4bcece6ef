#pragma once
#include <memory>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace Engine {

template <class T>
class Fields;

// A ribbon through a list of points. Its material's colour tints the start and end colours; lines are unlit and
// blend by alpha. Disable the component to hide the line.
class LineRenderer : public Behaviour {
 public:
  enum class Alignment {
    View,        // the ribbon turns to face the camera
    Horizontal,  // the ribbon lies flat, facing world +y (a mark on the ground)
  };

  std::vector<Vec3> positions;
  // Off: the points are in the node's local space and follow it.
  bool useWorldSpace = true;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  ColorRGBA startColor = ColorRGBA::White();
  ColorRGBA endColor = ColorRGBA::White();
  Alignment alignment = Alignment::View;
  std::shared_ptr<Material> material;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  // An index outside 0..positionCount-1 is logged as an error naming the object, and ignored.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  // The point in world space, whatever useWorldSpace says.
  Vec3 WorldPosition(int index) const;

  static void Describe(Fields<LineRenderer>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~LineRenderer() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

constexpr EnumTable<LineRenderer::Alignment, 2> EnumNames(LineRenderer::Alignment) {
  return {{{LineRenderer::Alignment::View, "View"}, {LineRenderer::Alignment::Horizontal, "Horizontal"}}};
}

}  // namespace Engine
