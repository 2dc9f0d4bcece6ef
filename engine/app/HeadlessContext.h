#pragma once
#include <memory>
#include <string>

namespace Engine {

// An OpenGL 3.3 core context with no window and no display server (EGL on Mesa's surfaceless platform). It has no
// picture of its own: draw into a framebuffer object (OffscreenTarget).
class HeadlessContext {
 public:
  // None, with the reason in `error`, when EGL or the context is not available.
  static std::unique_ptr<HeadlessContext> Create(std::string* error = nullptr);
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  void MakeCurrent() const;

 private:
  HeadlessContext() = default;
  void* _display = nullptr;
  void* _context = nullptr;
};

}  // namespace Engine
