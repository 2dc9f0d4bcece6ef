#pragma once
#include <filesystem>
#include <memory>
#include <string>

struct ImGuiContext;

namespace Engine {
class HeadlessContext;
class OffscreenTarget;
class Window;
}  // namespace Engine

namespace Editor {

// The editor's picture and its Dear ImGui context: a window of the engine (SDL2, OpenGL 3.3) when a person uses it,
// or an off-screen picture without any display server (tests, CI, screenshots), where the input comes from a script
// instead of SDL's events.
class EditorHost {
 public:
  struct Options {
    bool headless = false;
    int width = 1600;
    int height = 1000;
    std::string title = "Level Editor";
    // The interface font; ImGui's built-in one when missing.
    std::filesystem::path font;
    float fontSize = 16.0f;
  };

  // None, with the reason in `error`, when neither the window nor the headless context can be made.
  static std::unique_ptr<EditorHost> Create(const Options& options, std::string* error = nullptr);
  ~EditorHost();
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  bool headless() const { return _window == nullptr; }
  int width() const { return _width; }
  int height() const { return _height; }

  // Prepares ImGui's input for a frame. Windowed: hands SDL's events to ImGui and returns true when the window was
  // asked to close. A script may then change the input before StartFrame.
  bool PollEvents(float deltaSeconds);
  // Starts the ImGui frame.
  void StartFrame();
  // Draws the frame's interface into the picture.
  void Render();
  // Windowed: shows the picture.
  void Present();
  // Windowed: the window's title (the editor marks unsaved changes there too).
  void SetTitle(const std::string& title);
  // Writes the last rendered picture as a PNG; false, with a message naming the file in `error`, on failure.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error) const;

 private:
  EditorHost() = default;
  bool OpenWindow(const Options& options, std::string* error);
  bool OpenHeadless(const Options& options, std::string* error);
  void StartImGui(const Options& options);
  unsigned framebuffer() const;

  std::unique_ptr<Engine::Window> _window;
  std::unique_ptr<Engine::HeadlessContext> _headless;
  std::unique_ptr<Engine::OffscreenTarget> _target;
  ImGuiContext* _imgui = nullptr;
  bool _sdlVideo = false;
  bool _backendSdl = false;
  bool _backendGl = false;
  int _width = 0;
  int _height = 0;
  std::string _title;
};

}  // namespace Editor
