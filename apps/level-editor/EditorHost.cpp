/*
 * Owns either an SDL window or an off-screen target, with one ImGui context on top, and hides the
 * difference behind the same frame calls. A frame runs PollEvents, StartFrame, the caller's
 * widgets, Render, an optional SaveScreenshot, then Present. The presence of _window selects the
 * mode, and framebuffer() returns 0 for the window or the target's own number. The backend and
 * video flags record what was started, so the destructor can also clean up a host whose opening
 * failed halfway.
 */
#include "apps/level-editor/EditorHost.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>

#include "apps/level-editor/KeyChord.h"
#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "engine/app/HeadlessContext.h"
#include "engine/app/Window.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"

namespace Editor {

std::unique_ptr<EditorHost> EditorHost::Create(const Options& options, std::string* error) {
  std::unique_ptr<EditorHost> host(new EditorHost());
  // The open functions write through their error pointer unchecked, so they get a local string and
  // the caller may pass null.
  std::string why;
  const bool ok = options.headless ? host->OpenHeadless(options, &why) : host->OpenWindow(options, &why);
  if (!ok) {
    if (error != nullptr) {
      *error = why;
    }
    return nullptr;
  }
  host->StartImGui(options);
  return host;
}

EditorHost::~EditorHost() {
  // The backends shut down while the ImGui context and the GL context they use still exist.
  if (_backendGl) {
    ImGui_ImplOpenGL3_Shutdown();
  }
  if (_backendSdl) {
    ImGui_ImplSDL2_Shutdown();
  }
  if (_imgui != nullptr) {
    ImGui::DestroyContext(_imgui);
  }
  // GL objects go before their context.
  _target.reset();
  _window.reset();
  _headless.reset();
  if (_sdlVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool EditorHost::OpenWindow(const Options& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("SDL has no video: ") + SDL_GetError();
    return false;
  }
  // Set before the window is made, so the destructor still releases SDL's video if that step
  // fails.
  _sdlVideo = true;
  Engine::Window::Options w;
  w.title = options.title;
  w.width = options.width;
  w.height = options.height;
  _window = Engine::Window::Create(w, error);
  if (_window == nullptr) {
    return false;
  }
  _window->SetVSync(true);
  return true;
}

bool EditorHost::OpenHeadless(const Options& options, std::string* error) {
  _headless = Engine::HeadlessContext::Create(error);
  if (_headless == nullptr) {
    return false;
  }
  // At least one pixel each way, so the target never has an empty size.
  _width = std::max(options.width, 1);
  _height = std::max(options.height, 1);
  _target = std::make_unique<Engine::OffscreenTarget>(_width, _height);
  return true;
}

void EditorHost::StartImGui(const Options& options) {
  IMGUI_CHECKVERSION();
  _imgui = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // The layout is the editor's own and fixed: nothing to remember between runs, and no file left in the working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  std::error_code ec;
  // The file is tested first because ImGui treats an unreadable font as a usage error; without a
  // font added here it falls back to its built-in one.
  if (!options.font.empty() && std::filesystem::is_regular_file(options.font, ec)) {
    io.Fonts->AddFontFromFileTTF(options.font.string().c_str(), options.fontSize);
  }
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0.0f;
  style.FrameRounding = 3.0f;
  style.CellPadding = ImVec2(3.0f, 3.0f);
  if (_window != nullptr) {
    _backendSdl = ImGui_ImplSDL2_InitForOpenGL(_window->sdlWindow(), _window->glContext());
  } else {
    // The same key numbers the SDL backend uses, so shortcuts and scripts read keys one way in both modes.
    MapKeysLikeSdl(io);
  }
  _backendGl = ImGui_ImplOpenGL3_Init("#version 330 core");
}

bool EditorHost::PollEvents(float deltaSeconds) {
  bool closeRequested = false;
  ImGuiIO& io = ImGui::GetIO();
  if (_window != nullptr) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      // SDL sends SDL_QUIT or a close event for a single window; the latter counts only when it
      // names this window.
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                 e.window.windowID == _window->id())) {
        closeRequested = true;
      }
    }
    ImGui_ImplSDL2_NewFrame();
    // The size is read again each frame, in pixels rather than window units, so resizing and
    // high-density screens are followed. Until the first call a windowed host has size 0 by 0.
    const Engine::Vec2i drawable = _window->drawableSize();
    _width = std::max(drawable.x, 1);
    _height = std::max(drawable.y, 1);
  } else {
    // Without the SDL backend nothing else fills in the size and the time step. ImGui needs a
    // positive step, hence the floor of 0.0001 s.
    io.DisplaySize = ImVec2(static_cast<float>(_width), static_cast<float>(_height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = std::max(deltaSeconds, 1e-4f);
  }
  return closeRequested;
}

void EditorHost::StartFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
}

unsigned EditorHost::framebuffer() const {
  return _target != nullptr ? _target->framebuffer() : 0u;
}

void EditorHost::Render() {
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  glViewport(0, 0, _width, _height);
  // glClear respects the scissor rectangle, so a test left on could leave part of the picture
  // uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.09f, 0.09f, 0.10f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void EditorHost::SetTitle(const std::string& title) {
  // The editor calls this every frame; comparing with the last title set avoids needless calls to
  // SDL.
  if (_window != nullptr && title != _title) {
    SDL_SetWindowTitle(_window->sdlWindow(), title.c_str());
    _title = title;
  }
}

void EditorHost::Present() {
  if (_window != nullptr) {
    _window->Swap();
  }
}

bool EditorHost::SaveScreenshot(const std::filesystem::path& path, std::string* error) const {
  Engine::Image image(_width, _height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer());
  // GL_BACK is valid only for the window's framebuffer 0; a framebuffer object is read from its
  // colour attachment.
  glReadBuffer(framebuffer() == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  // Rows are packed without padding, matching an image of width times height RGBA pixels.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  // The interface is opaque: keep the PNG so too, whatever the blending left in alpha.
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      Engine::Image::Pixel p = image.At(x, y);
      p.a = 255;
      image.Set(x, y, p);
    }
  }
  return image.WritePng(path, error);
}

}  // namespace Editor
