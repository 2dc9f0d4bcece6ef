/*
 * Records a node's path as timed points in a ring buffer, where _first marks the oldest and _count
 * the length. Each frame expires old points, then adds or moves the newest one while emitting.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneNode.h"
#include "engine/render/ComponentList.h"
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

void TrailRenderer::Describe(Fields<TrailRenderer>& f) {
  f.Add("emitting", &TrailRenderer::emitting)
      .Add("time", &TrailRenderer::time)
      .Add("startWidth", &TrailRenderer::startWidth)
      .Add("endWidth", &TrailRenderer::endWidth)
      .Add("widthMultiplier", &TrailRenderer::widthMultiplier)
      .Add("startColor", &TrailRenderer::startColor)
      .Add("endColor", &TrailRenderer::endColor)
      .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Add("maxPoints", &TrailRenderer::maxPoints)
      .Add("material", &TrailRenderer::material)
      .State("pointCount", &TrailRenderer::_count);
}

// Disabling, destroying and deleting each remove the component, so the list cannot keep a dangling
// pointer.
TrailRenderer::~TrailRenderer() {
  ComponentList<TrailRenderer>::Remove(this);
}

void TrailRenderer::OnEnable() {
  // Without this, the ribbon would stretch from where the node was disabled to where it reappears.
  Clear();
  ComponentList<TrailRenderer>::Add(this);
}

void TrailRenderer::OnDisable() {
  ComponentList<TrailRenderer>::Remove(this);
}
void TrailRenderer::OnDestroy() {
  ComponentList<TrailRenderer>::Remove(this);
}

void TrailRenderer::Clear() {
  _first = 0;
  _count = 0;
}

// When full, the oldest slot is reused: with capacity 4 and _first 3, _first becomes 0 and the new
// point lands in slot 3. Storage must not be empty.
void TrailRenderer::Push(Vec3 position, double t) {
  if (_count == static_cast<int>(_points.size())) {
    _first = (_first + 1) % _points.size();
    --_count;
  }
  _points[(_first + static_cast<std::size_t>(_count)) % _points.size()] = {position, t};
  ++_count;
}

void TrailRenderer::OnAfterFrame() {
  const auto capacity = static_cast<std::size_t>(std::max(maxPoints, 2));
  if (_points.size() != capacity) {
    // Made at the first frame (and again only if maxPoints changes), after the fields were set.
    _points.assign(capacity, Point{});
    Clear();
  }
  _now = clock().time();
  // Runs before the emitting check, so a stopped trail still fades out.
  while (_count > 0 && _now - GetPoint(0).time > static_cast<double>(time)) {
    _first = (_first + 1) % _points.size();
    --_count;
  }
  if (!emitting) {
    return;
  }
  const Vec3 p = node().position();
  // The first point stays put and the second becomes the moving head.
  if (_count < 2) {
    Push(p, _now);
    return;
  }
  // The last point rides on the node; it is kept once it lies far enough from the point before it.
  Point& head = _points[(_first + static_cast<std::size_t>(_count - 1)) % _points.size()];
  const Point& previous = GetPoint(_count - 2);
  if (Vec3::Distance(previous.position, head.position) >= minVertexDistance) {
    Push(p, _now);
  } else {
    // The fresh time keeps the head from ageing while it follows the node.
    head = {p, _now};
  }
}

// Copies settings only; the recorded points stay with the original.
void TrailRenderer::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const TrailRenderer*>(&original)) {
    emitting = o->emitting;
    time = o->time;
    startWidth = o->startWidth;
    endWidth = o->endWidth;
    widthMultiplier = o->widthMultiplier;
    startColor = o->startColor;
    endColor = o->endColor;
    minVertexDistance = o->minVertexDistance;
    maxPoints = o->maxPoints;
    material = o->material;
  }
}

}  // namespace Engine
