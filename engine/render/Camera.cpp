/*
 * Converts between pixels and world points from the node's position and rotation, the vertical
 * field of view and a picture size, which the shorter overloads read from the Screen. Both
 * directions apply the same tangent and aspect factors, so one undoes the other. The lifecycle
 * hooks keep the camera in the shared list that Main searches.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneNode.h"
#include "engine/math/Scalar.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Screen.h"

namespace Engine {

// The list holds raw pointers, so the camera must leave it before its memory goes. Removing one
// that has already left does nothing.
Camera::~Camera() {
  ComponentList<Camera>::Remove(this);
}
void Camera::OnEnable() {
  ComponentList<Camera>::Add(this);
}
void Camera::OnDisable() {
  ComponentList<Camera>::Remove(this);
}
void Camera::OnDestroy() {
  ComponentList<Camera>::Remove(this);
}

void Camera::Describe(Fields<Camera>& f) {
  f.Add("fieldOfView", &Camera::fieldOfView)
      .Add("nearClipPlane", &Camera::nearClipPlane)
      .Add("farClipPlane", &Camera::farClipPlane)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("clearColor", &Camera::clearColor)
      .Add("depth", &Camera::depth);
}

Vec3 Camera::position() const {
  return node().position();
}
Vec3 Camera::forward() const {
  return node().forward();
}
int Camera::pixelWidth() const {
  return Screen::Of(*this).width();
}
int Camera::pixelHeight() const {
  return Screen::Of(*this).height();
}
float Camera::aspect() const {
  return Screen::Of(*this).aspect();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ScreenToWorldPoint(screen, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return WorldToScreenPoint(world, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, float width, float height) const {
  const SceneNode& n = node();
  return ScreenPointFrom(n.position(), n.rotation(), screen, width, height);
}

Vec3 Camera::ScreenToWorldPointFrom(Vec3 eye, Quat rotation, Vec3 screen) const {
  return ScreenPointFrom(eye, rotation, screen, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
}

// With a field of view of 90, a 200 x 100 picture and screen (200, 50, 10), tanHalf is 1 and ndc
// is (1, 0), which gives the view point (20, 0, 10). Width and height must not be zero.
Vec3 Camera::ScreenPointFrom(Vec3 eye, Quat rotation, Vec3 screen, float width, float height) const {
  const float tanHalf = std::tan(fieldOfView * 0.5f * Deg2Rad);
  const float ndcX = 2.0f * screen.x / width - 1.0f;
  const float ndcY = 2.0f * screen.y / height - 1.0f;
  const Vec3 view{ndcX * screen.z * tanHalf * (width / height), ndcY * screen.z * tanHalf, screen.z};
  return eye + rotation * view;
}

// A point behind the camera comes back with a negative z and mirrored x and y, so check z before
// using the pixels.
Vec3 Camera::WorldToScreenPoint(Vec3 world, float width, float height) const {
  const SceneNode& n = node();
  const Vec3 view = n.rotation().Inverse() * (world - n.position());
  const float tanHalf = std::tan(fieldOfView * 0.5f * Deg2Rad);
  if (std::fabs(view.z) < 1e-12f) {
    // On the camera plane the point has no screen position; report the centre at depth 0 rather than infinities.
    return {width * 0.5f, height * 0.5f, 0.0f};
  }
  const float ndcX = view.x / (view.z * tanHalf * (width / height));
  const float ndcY = view.y / (view.z * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, view.z};
}

Mat4 Camera::worldToCameraMatrix() const {
  const SceneNode& n = node();
  // Unit scale keeps the node's own scale out of the view, matching the point conversions.
  return Mat4::TRS(n.position(), n.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspectRatio) const {
  return Mat4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
}

Camera* Camera::Main() {
  const Runtime* runtime = Runtime::Running();
  return runtime != nullptr ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(const Runtime& runtime) {
  Camera* best = nullptr;
  for (Camera* c : ComponentList<Camera>::items()) {
    // The list spans all runtimes, hence the filter. The strict comparison lets the camera enabled
    // earliest win among equal depths.
    if (c->runtime() == &runtime && (best == nullptr || c->depth < best->depth)) {
      best = c;
    }
  }
  return best;
}

void Camera::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const Camera*>(&original)) {
    fieldOfView = o->fieldOfView;
    nearClipPlane = o->nearClipPlane;
    farClipPlane = o->farClipPlane;
    clearFlags = o->clearFlags;
    clearColor = o->clearColor;
    depth = o->depth;
  }
}

}  // namespace Engine
