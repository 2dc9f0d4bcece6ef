#pragma once
#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/math/ColorRGBA.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

template <class T>
class Fields;

// Looks along its node's +z with the node's +y up. Screen points are pixels with the origin at the bottom left and a
// depth measured along the camera's forward direction; the screen size is that of its runtime's Screen.
class Camera : public Behaviour {
 public:
  enum class ClearFlags { Sky, SolidColor, DepthOnly };

  // Vertical, in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 500.0f;
  ClearFlags clearFlags = ClearFlags::Sky;
  ColorRGBA clearColor = ColorRGBA::FromHex(0x9fd3f5ff);
  // Cameras draw in increasing depth order; later ones draw over earlier ones.
  float depth = 0.0f;

  Vec3 position() const;
  Vec3 forward() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // (x, y) in pixels and z the distance in front of the camera, to a world point; and back.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The same with an explicit picture size, for pictures that are not the screen.
  Vec3 ScreenToWorldPoint(Vec3 screen, float width, float height) const;
  Vec3 WorldToScreenPoint(Vec3 world, float width, float height) const;
  // As ScreenToWorldPoint, for this camera standing at `eye` and turned by `rotation` (a pose it held earlier, or a
  // rig's unshaken place).
  Vec3 ScreenToWorldPointFrom(Vec3 eye, Quat rotation, Vec3 screen) const;

  Mat4 worldToCameraMatrix() const;
  Mat4 ProjectionMatrix(float aspectRatio) const;

  // The enabled camera of `runtime` that draws first (lowest depth), or none; without one, that of the running
  // runtime (Runtime::Running).
  static Camera* Main(const Runtime& runtime);
  static Camera* Main();

  static void Describe(Fields<Camera>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Vec3 ScreenPointFrom(Vec3 eye, Quat rotation, Vec3 screen, float width, float height) const;
};

constexpr EnumTable<Camera::ClearFlags, 3> EnumNames(Camera::ClearFlags) {
  return {{{Camera::ClearFlags::Sky, "Sky"},
           {Camera::ClearFlags::SolidColor, "SolidColor"},
           {Camera::ClearFlags::DepthOnly, "DepthOnly"}}};
}

}  // namespace Engine
