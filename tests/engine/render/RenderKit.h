/*
 * Gives the pixel tests a scene they can fill with cameras, lights and shapes, render off screen
 * and sample by world position. The add helpers create objects in one runtime, Draw renders that
 * runtime and reads the result into the kit's image, and the sampling helpers project through the
 * last camera added. The call order is therefore ready(), AddCamera, Draw, then PixelAt or NearAt.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/HeadlessContext.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace RenderTests {

// One headless OpenGL context for the whole test binary, made on first use.
inline Engine::HeadlessContext* SharedContext(std::string* error = nullptr) {
  // Declared before the context because the context's initialiser writes into it. Both run once,
  // so a failed creation is kept too, and later callers get the same null and the same reason.
  static std::string reason;
  static std::unique_ptr<Engine::HeadlessContext> context = Engine::HeadlessContext::Create(&reason);
  if (error != nullptr) {
    *error = reason;
  }
  return context.get();
}

// A runtime, an off-screen picture and a renderer: build a scene with the helpers, Draw(), then look at pixels.
class RenderKit {
 public:
  static constexpr int Width = 96;
  static constexpr int Height = 128;

  // Without a context this records a test failure and leaves target and renderer null, so a test
  // must assert ready() before it calls Draw.
  explicit RenderKit(Engine::Renderer::Options options = {}) {
    std::string error;
    if (SharedContext(&error) == nullptr) {
      ADD_FAILURE() << error;
      return;
    }
    Engine::Screen::Of(runtime).SetSize(Width, Height);
    target = std::make_unique<Engine::OffscreenTarget>(Width, Height);
    renderer = std::make_unique<Engine::Renderer>(options);
  }

  bool ready() const { return renderer != nullptr; }

  Engine::Camera& AddCamera(Engine::Vec3 position, Engine::Vec3 lookAt,
                            Engine::ColorRGBA clear = Engine::ColorRGBA::FromHex(0x204060ff)) {
    Engine::SceneObject& o = runtime.CreateObject("Camera");
    o.node().SetPosition(position);
    o.node().LookAt(lookAt);
    auto& c = o.AddComponent<Engine::Camera>();
    c.clearFlags = Engine::Camera::ClearFlags::SolidColor;
    c.clearColor = clear;
    // A second camera replaces this one for sampling, and the pointer stays owned by the runtime's
    // object.
    camera = &c;
    return c;
  }

  Engine::Light& AddLight(Engine::Vec3 euler) {
    Engine::SceneObject& o = runtime.CreateObject("Light");
    o.node().SetEulerAngles(euler);
    return o.AddComponent<Engine::Light>();
  }

  Engine::MeshRenderer& AddShape(std::shared_ptr<const Engine::Mesh> mesh, Engine::Vec3 position, Engine::Vec3 scale,
                                 std::shared_ptr<Engine::Material> material) {
    Engine::SceneObject& o = runtime.CreateObject("Shape");
    o.node().SetPosition(position);
    o.node().SetLocalScale(scale);
    auto& r = o.AddComponent<Engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials.push_back(std::move(material));
    return r;
  }

  static std::shared_ptr<Engine::Material> Unlit(Engine::ColorRGBA color) {
    return std::make_shared<Engine::Material>(color, false);
  }

  // The returned reference is to the kit's own image, which the next Draw overwrites, so copy it
  // to compare two pictures.
  const Engine::Image& Draw(const Engine::UiDrawList* overlay = nullptr) {
    renderer->Render(runtime, Width, Height, target->framebuffer(), overlay);
    renderer->ReadPixels(target->framebuffer(), Width, Height, image);
    return image;
  }

  // The pixel under a world point, as the kit's camera sees it.
  Engine::Image::Pixel PixelAt(Engine::Vec3 world) const {
    // Needs a camera and an earlier Draw. The casts cut the fraction off, so 48.7 samples column
    // 48.
    const Engine::Vec3 s = camera->WorldToScreenPoint(world, Width, Height);
    return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  bool NearAt(Engine::Vec3 world, Engine::ColorRGBA expected, int tolerance = 3) const {
    const Engine::Vec3 s = camera->WorldToScreenPoint(world, Width, Height);
    return image.Near(static_cast<int>(s.x), static_cast<int>(s.y), expected, tolerance);
  }

  Engine::Runtime runtime;
  std::unique_ptr<Engine::OffscreenTarget> target;
  std::unique_ptr<Engine::Renderer> renderer;
  Engine::Image image;
  Engine::Camera* camera = nullptr;
};

}  // namespace RenderTests
