/*
 * Stores the points and look of a line and keeps the component in ComponentList<LineRenderer>
 * while it is enabled. The point setters and getters work on the positions vector exactly as
 * given; WorldPosition is the step that applies useWorldSpace. No geometry is built here.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

LineRenderer::~LineRenderer() {
  ComponentList<LineRenderer>::Remove(this);
}
void LineRenderer::OnEnable() {
  ComponentList<LineRenderer>::Add(this);
}
void LineRenderer::OnDisable() {
  ComponentList<LineRenderer>::Remove(this);
}
void LineRenderer::OnDestroy() {
  ComponentList<LineRenderer>::Remove(this);
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
  f.Add("positions", &LineRenderer::positions)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace)
      .Add("startWidth", &LineRenderer::startWidth)
      .Add("endWidth", &LineRenderer::endWidth)
      .Add("widthMultiplier", &LineRenderer::widthMultiplier)
      .Add("startColor", &LineRenderer::startColor)
      .Add("endColor", &LineRenderer::endColor)
      .Add("alignment", &LineRenderer::alignment)
      .Add("material", &LineRenderer::material);
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the list. Growing keeps the existing points and appends
  // value-initialised ones; shrinking drops points from the end.
  positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u);
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  // With no points every index fails this test, and the message then shows the range as 0..-1.
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer of '{}': position index {} is outside 0..{}", sceneObject().path(), index,
               positionCount() - 1);
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer of '{}': position index {} is outside 0..{}", sceneObject().path(), index,
               positionCount() - 1);
    // The caller gets a value-initialised point, so only the log tells a bad index from a real
    // point with that value.
    return {};
  }
  return positions[static_cast<std::size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
  // Unlike GetPosition this does not check the index; the caller must keep it within
  // 0..positionCount() - 1.
  const Vec3 p = positions[static_cast<std::size_t>(index)];
  return useWorldSpace ? p : node().TransformPoint(p);
}

void LineRenderer::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const LineRenderer*>(&original)) {
    positions = o->positions;
    useWorldSpace = o->useWorldSpace;
    startWidth = o->startWidth;
    endWidth = o->endWidth;
    widthMultiplier = o->widthMultiplier;
    startColor = o->startColor;
    endColor = o->endColor;
    alignment = o->alignment;
    // Copies the pointer, not the material: both lines then share one Material, and a colour
    // change on it reaches both. The positions above are a separate copy.
    material = o->material;
  }
}

}  // namespace Engine
