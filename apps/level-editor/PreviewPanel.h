#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/level-editor/PreviewSession.h"
#include "engine/render/UiDrawList.h"

namespace Engine {
class OffscreenTarget;
class Renderer;
}  // namespace Engine

namespace Editor {

class ContentProject;
struct EditorState;

// The selected level, played by a second runtime of the engine and drawn into a texture beside the grids. It starts
// again whenever the level data changes (an edit, an undo, a generation), so the designer sees the lane as the data
// now says. The mouse held on the picture is the player's finger.
class PreviewPanel {
 public:
  // The picture is a phone's portrait shape, drawn small: software rendering draws it every frame.
  static constexpr int PictureWidth = 324;
  static constexpr int PictureHeight = 576;

  PreviewPanel(ContentProject& project, std::filesystem::path dataDir);
  ~PreviewPanel();
  PreviewPanel(const PreviewPanel&) = delete;
  PreviewPanel& operator=(const PreviewPanel&) = delete;

  void Draw(EditorState& state);

  // What the current play did, for the status line and tests.
  std::uint64_t frames() const { return _session ? _session->frames() : 0; }
  std::uint64_t errors() const { return _session ? _session->errors() : 0; }
  std::uint64_t restarts() const { return _restarts; }
  int sceneIndex() const { return _session ? _session->sceneIndex() : -1; }
  const std::string& failure() const { return _failure; }

 private:
  void DrawSceneChoice(EditorState& state);
  void ReadSceneList();
  // Follows the level picked in a grid to the scene that plays it.
  void FollowSelectedLevel(EditorState& state);
  void Restart(int sceneIndex);
  void FeedMouse();
  void Render();

  ContentProject& _project;
  std::filesystem::path _dataDir;
  std::unique_ptr<Engine::Renderer> _renderer;
  std::unique_ptr<Engine::OffscreenTarget> _target;
  Engine::UiDrawList _overlay;
  std::unique_ptr<PreviewSession> _session;
  std::string _failure;
  std::vector<std::string> _sceneList;
  // Each scene's level number (LevelNo), 0 for a scene without one.
  std::vector<int> _sceneLevels;
  int _followedLevel = -1;
  int _sceneIndex = -1;
  std::uint64_t _revision = 0;
  std::uint64_t _restarts = 0;
  bool _playing = true;
  bool _followChanges = true;
  // Where the picture was drawn last frame, in ImGui's coordinates, for the mouse.
  float _imageX = 0, _imageY = 0, _imageW = 0, _imageH = 0;
  bool _fingerDown = false;
};

}  // namespace Editor
