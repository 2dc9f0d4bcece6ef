/*
 * Opens an OpenGL 3.3 core context through EGL without a drawing surface. Create takes the steps
 * in the order EGL needs: extension check, display, configuration, API, context, then making it
 * current. The first step to fail leaves its reason in the error text and yields a null pointer.
 * The destructor undoes the context but not the display.
 */
#include "engine/app/HeadlessContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace Engine {

namespace {
bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) {
    *error = "No headless OpenGL: " + why;
  }
  return false;
}
}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
  // Asked without a display, EGL lists its client extensions, so the platform is known to be there
  // before a display is requested on it.
  if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
    Fail(error, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    return nullptr;
  }
  EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE) {
    Fail(error, "the EGL display cannot be initialised");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call can succeed and still match nothing, hence the count test. EGL starts out bound to
  // OpenGL ES, so desktop OpenGL must be bound before the context is made.
  if (eglChooseConfig(display, configAttributes, &config, 1, &count) == EGL_FALSE || count == 0 ||
      eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
    Fail(error, "EGL offers no OpenGL configuration");
    return nullptr;
  }
  const EGLint contextAttributes[] = {
      EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    Fail(error, "EGL cannot make an OpenGL 3.3 core context");
    return nullptr;
  }
  // Handing the context to its owner before making it current lets the destructor free it if that
  // last step fails.
  std::unique_ptr<HeadlessContext> result(new HeadlessContext());
  result->_display = display;
  result->_context = context;
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
    Fail(error, "the context cannot be made current without a surface");
    return nullptr;
  }
  return result;
}

HeadlessContext::~HeadlessContext() {
  if (_display != nullptr) {
    // EGL puts off destroying a context that is still current, so it is released first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context != nullptr) {
      eglDestroyContext(_display, _context);
    }
    // The display stays initialised: EGL shares it between every context of the process and does not count them.
  }
}

void HeadlessContext::MakeCurrent() const {
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
}

}  // namespace Engine
