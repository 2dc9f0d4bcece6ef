#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"

namespace Engine {

template <class T>
class Fields;

// Leaves a fading ribbon behind its node while emitting. Points are taken after each frame's movement and live for
// `time` seconds of scaled time; when emitting stops, the trail already drawn fades out on its own.
class TrailRenderer : public Behaviour {
 public:
  struct Point {
    Vec3 position;
    double time = 0.0;
  };

  bool emitting = true;
  float time = 0.5f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  ColorRGBA startColor = ColorRGBA::White();
  ColorRGBA endColor = {1, 1, 1, 0};
  // A new point is added once the node has moved this far from the last one.
  float minVertexDistance = 0.1f;
  // The most points a trail keeps; the oldest go first. Storage for them is made once, at the first frame.
  int maxPoints = 128;
  std::shared_ptr<Material> material;

  // Oldest first. The newest entry follows the node between added points.
  int pointCount() const { return _count; }
  const Point& GetPoint(int i) const { return _points[(_first + static_cast<std::size_t>(i)) % _points.size()]; }
  // The scaled time of the last update; a point's age is now() minus its time.
  double now() const { return _now; }
  void Clear();

  static void Describe(Fields<TrailRenderer>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~TrailRenderer() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAfterFrame() override;

 private:
  void Push(Vec3 position, double t);

  std::vector<Point> _points;
  std::size_t _first = 0;
  int _count = 0;
  double _now = 0.0;
};

}  // namespace Engine
