/*
 * Converts lines and trails into coloured world-space triangles. Build samples each one into
 * points with a width and a tinted colour, and Emit widens those points sideways into quads. The
 * point list is scratch shared by both, so it is cleared before each line or trail and must be
 * consumed before the next.
 */
#include "engine/render/RibbonBatch.h"

#include <algorithm>

#include "engine/render/ComponentList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

namespace {
// White is neutral in the multiplication, so a missing material leaves the colours unchanged.
ColorRGBA Tint(const std::shared_ptr<Material>& m) {
  return m != nullptr ? m->color : ColorRGBA::White();
}
}  // namespace

void RibbonBatch::Build(const Runtime* runtime, Vec3 eye) {
  _vertices.clear();
  for (const LineRenderer* line : ComponentList<LineRenderer>::items()) {
    // A single point has no segment, and n - 1 below would divide by zero.
    if (line->runtime() != runtime || line->positionCount() < 2) {
      continue;
    }
    _points.clear();
    const ColorRGBA tint = Tint(line->material);
    const int n = line->positionCount();
    for (int i = 0; i < n; ++i) {
      // Runs by index, not by length: five points get 0, 0.25, 0.5, 0.75 and 1 however they are
      // spaced.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      const float width = (line->startWidth + (line->endWidth - line->startWidth) * t) * line->widthMultiplier;
      _points.push_back({line->WorldPosition(i), width, ColorRGBA::Lerp(line->startColor, line->endColor, t) * tint});
    }
    Emit(line->alignment == LineRenderer::Alignment::Horizontal, eye);
  }
  for (const TrailRenderer* trail : ComponentList<TrailRenderer>::items()) {
    // A lifetime of zero is skipped because the age below is divided by it.
    if (trail->runtime() != runtime || trail->pointCount() < 2 || trail->time <= 0.0f) {
      continue;
    }
    _points.clear();
    const ColorRGBA tint = Tint(trail->material);
    // Oldest first; the head (newest) gets the start width and colour, the tail fades toward the end ones by age.
    for (int i = 0; i < trail->pointCount(); ++i) {
      const TrailRenderer::Point& p = trail->GetPoint(i);
      // Age as a share of the lifetime: 0.125 seconds old with a time of 0.5 gives 0.25.
      const float t = std::clamp(static_cast<float>((trail->now() - p.time) / trail->time), 0.0f, 1.0f);
      const float width = (trail->startWidth + (trail->endWidth - trail->startWidth) * t) * trail->widthMultiplier;
      _points.push_back({p.position, width, ColorRGBA::Lerp(trail->startColor, trail->endColor, t) * tint});
    }
    Emit(false, eye);
  }
}

// Writes two triangles per segment, so four points give 18 vertices. At least one point must be
// present, which Build ensures.
void RibbonBatch::Emit(bool horizontal, Vec3 eye) {
  const std::size_t n = _points.size();
  // The direction at a point runs between its neighbours, or along the one segment at an end.
  // Adjoining quads share this side, so joints have no gap.
  const auto sideAt = [&](std::size_t i) {
    const Vec3 a = _points[i > 0 ? i - 1 : i].position;
    const Vec3 b = _points[i + 1 < n ? i + 1 : i].position;
    const Vec3 tangent = b - a;
    const Vec3 facing = horizontal ? Vec3::Up() : eye - _points[i].position;
    Vec3 side = Vec3::Cross(tangent, facing).Normalized();
    // The cross product vanishes when the path runs along the facing direction; another axis then
    // gives a usable side.
    if (side.SqrLength() == 0.0f) {
      side = Vec3::Cross(tangent, Vec3::Right()).Normalized();
    }
    return side * (_points[i].width * 0.5f);
  };
  const auto put = [this](Vec3 p, ColorRGBA c) { _vertices.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}}); };
  Vec3 previousSide = sideAt(0);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 nextSide = sideAt(i + 1);
    const Point& a = _points[i];
    const Point& b = _points[i + 1];
    put(a.position - previousSide, a.color);
    put(a.position + previousSide, a.color);
    put(b.position + nextSide, b.color);
    put(a.position - previousSide, a.color);
    put(b.position + nextSide, b.color);
    put(b.position - nextSide, b.color);
    previousSide = nextSide;
  }
}

}  // namespace Engine
