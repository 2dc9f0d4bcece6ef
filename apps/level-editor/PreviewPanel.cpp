/*
 * Plays the chosen scene in its own PreviewSession and shows the result as an image with play,
 * pause and restart controls. Each Draw settles the scene first, restarts the session if the scene
 * or the project's revision has moved on, then feeds the mouse, ticks and renders. The image's
 * rectangle is stored at the end of Draw, since the next frame's mouse is converted with it before
 * the new layout is known. A failed start leaves no session, and Draw shows the message kept in
 * _failure instead.
 */
#include "apps/level-editor/PreviewPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/WidgetProbe.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadError.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/Core/LevelManager.h"

namespace Editor {

// No session starts here: _sceneIndex is -1, so the first Draw that has a scene to play sees a
// difference and calls Restart. The project is held by reference and must outlive the panel.
PreviewPanel::PreviewPanel(ContentProject& project, std::filesystem::path dataDir)
    : _project(project), _dataDir(std::move(dataDir)) {}

PreviewPanel::~PreviewPanel() {
  _session.reset();
}

// The old session is destroyed before its successor is built. Scene index and revision are
// recorded before the attempt, so a start that fails is not repeated in every frame; it waits for
// a new scene, a new revision or the button.
void PreviewPanel::Restart(int sceneIndex) {
  _session.reset();
  _failure.clear();
  _sceneIndex = sceneIndex;
  _revision = _project.revision();
  ++_restarts;
  // The new session has seen no finger go down, so a mouse button still held must not go on as a
  // move.
  _fingerDown = false;
  PreviewSession::Options options;
  options.sceneIndex = sceneIndex;
  options.dataDir = _dataDir;
  options.setup = [](Engine::Runtime&) { Ostwick::Core::LevelManager::Reset(); };
  try {
    _session = std::make_unique<PreviewSession>(_project.database(), _project.settings(), options);
    Engine::Screen::Of(_session->runtime()).SetSize(PictureWidth, PictureHeight);
  } catch (const std::exception& e) {
    _session.reset();
    _failure = e.what();
  }
}

// Needs a session. With the picture drawn at (100, 50) in size 324 x 576, a mouse at (262, 194)
// gives u = 0.5 and v = 0.25, which is position (162, 432). Before the first picture _imageW is 0,
// and the test in over rejects the results of that division.
void PreviewPanel::FeedMouse() {
  Engine::Input& input = Engine::Input::Of(_session->runtime());
  input.BeginFrame();
  const ImGuiIO& io = ImGui::GetIO();
  const float u = (io.MousePos.x - _imageX) / _imageW;
  const float v = (io.MousePos.y - _imageY) / _imageH;
  const bool over = _imageW > 0 && u >= 0 && u <= 1 && v >= 0 && v <= 1;
  // Picture pixels with the origin at the bottom left, as the game reads fingers.
  const Engine::Vec2 position{u * PictureWidth, (1.0f - v) * PictureHeight};
  // MouseClicked limits this to a press that begins on the picture; a drag that started elsewhere
  // and wanders in does not count. Once down, the finger is followed outside the picture too,
  // until the button is released.
  if (io.MouseDown[0] && !_fingerDown && over && io.MouseClicked[0]) {
    input.FingerDown(0, position);
    _fingerDown = true;
  } else if (io.MouseDown[0] && _fingerDown) {
    input.FingerMove(0, position);
  } else if (!io.MouseDown[0] && _fingerDown) {
    input.FingerUp(0);
    _fingerDown = false;
  }
}

void PreviewPanel::Render() {
  // Created at the first picture and kept across restarts, as Restart replaces only the session.
  if (_renderer == nullptr) {
    Engine::Renderer::Options options;
    options.shadowMapSize = 1024;
    _renderer = std::make_unique<Engine::Renderer>(options);
    _target = std::make_unique<Engine::OffscreenTarget>(PictureWidth, PictureHeight);
  }
  Engine::Screen& screen = Engine::Screen::Of(_session->runtime());
  if (screen.width() != PictureWidth || screen.height() != PictureHeight) {
    screen.SetSize(PictureWidth, PictureHeight);
  }
  // The UI fills _overlay first because the renderer reads it in the call below.
  Engine::UiSystem::Of(_session->runtime()).Draw(_session->runtime(), screen, _overlay);
  _renderer->Render(_session->runtime(), PictureWidth, PictureHeight, _target->framebuffer(), &_overlay);
}

namespace {

// The level number a scene file gives its LevelNo component (1 when the field is left out), 0 when it has none.
int LevelNumberIn(const Engine::Json& json) {
  // Searches depth first and stops at the first match, with 0 telling the callers to keep looking.
  // {"type": "LevelNo", "levelNo": 3} gives 3, and a levelNo that is not an integer gives 1.
  if (json.is_object()) {
    if (json.value("type", std::string()) == "LevelNo") {
      const auto n = json.find("levelNo");
      return n != json.end() && n->is_number_integer() ? n->get<int>() : 1;
    }
    for (const auto& [key, value] : json.items()) {
      if (const int n = LevelNumberIn(value)) {
        return n;
      }
    }
  } else if (json.is_array()) {
    for (const Engine::Json& value : json) {
      if (const int n = LevelNumberIn(value)) {
        return n;
      }
    }
  }
  return 0;
}

}  // namespace

void PreviewPanel::ReadSceneList() {
  try {
    _sceneList = Engine::SceneList::ReadList(_project.database());
  } catch (const std::exception& e) {
    _failure = e.what();
    return;
  }
  // _sceneLevels must stay parallel to _sceneList, so a scene that cannot be read still adds an
  // entry.
  _sceneLevels.clear();
  for (const std::string& path : _sceneList) {
    try {
      _sceneLevels.push_back(LevelNumberIn(Engine::ReadJsonFile(Engine::ContentFile(_project.root(), path), path)));
    } catch (const Engine::LoadError&) {
      _sceneLevels.push_back(0);  // the preview reports it when the scene is played
    }
  }
}

void PreviewPanel::FollowSelectedLevel(EditorState& state) {
  // Acting only on a change of selection lets a scene picked by hand in the combo stay until
  // another level is selected.
  if (state.selectedLevel == _followedLevel) {
    return;
  }
  _followedLevel = state.selectedLevel;
  // A scene plays level index levelNo - 1 of the container.
  for (std::size_t i = 0; i < _sceneLevels.size(); ++i) {
    if (_sceneLevels[i] == state.selectedLevel + 1) {
      state.previewScene = static_cast<int>(i);
      return;
    }
  }
}

void PreviewPanel::DrawSceneChoice(EditorState& state) {
  if (_sceneList.empty()) {
    ReadSceneList();
  }
  FollowSelectedLevel(state);
  const int count = static_cast<int>(_sceneList.size());
  // std::clamp below needs a lower bound no greater than the upper one, which an empty list would
  // break.
  if (count == 0) {
    return;
  }
  state.previewScene = std::clamp(state.previewScene, 0, count - 1);
  ImGui::SetNextItemWidth(-1.0f);
  if (ImGui::BeginCombo("##scene", _sceneList[static_cast<std::size_t>(state.previewScene)].c_str())) {
    for (int i = 0; i < count; ++i) {
      const std::string& path = _sceneList[static_cast<std::size_t>(i)];
      const int level = _sceneLevels[static_cast<std::size_t>(i)];
      const std::string label = level > 0 ? path + "  (level index " + std::to_string(level - 1) + ")" : path;
      if (ImGui::Selectable(label.c_str(), i == state.previewScene)) {
        state.previewScene = i;
      }
      Probe("Preview scene " + path);
    }
    ImGui::EndCombo();
  }
  Probe("Preview scene");
  if (state.selectedLevel >= 0) {
    const bool found =
        std::find(_sceneLevels.begin(), _sceneLevels.end(), state.selectedLevel + 1) != _sceneLevels.end();
    if (!found) {
      ImGui::TextDisabled("Level %d has no scene of its own in the scene list.", state.selectedLevel);
    }
  }
}

void PreviewPanel::Draw(EditorState& state) {
  DrawSceneChoice(state);
  if (state.previewScene != _sceneIndex) {
    Restart(state.previewScene);
  } else if (_followChanges && _project.revision() != _revision && !_project.gestureOpen()) {
    Restart(_sceneIndex);
  }
  if (ImGui::Button(_playing ? "Pause" : "Play")) {
    _playing = !_playing;
  }
  Probe("Preview play");
  ImGui::SameLine();
  if (ImGui::Button("Restart")) {
    Restart(_sceneIndex);
  }
  Probe("Preview restart");
  ImGui::SameLine();
  ImGui::Checkbox("Restart on changes", &_followChanges);
  Probe("Preview follows changes");

  if (_session == nullptr) {
    ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "The preview cannot start:");
    ImGui::TextWrapped("%s", _failure.c_str());
    Probe("Preview failure");
    return;
  }
  // Input goes in before the tick so that the game sees it in the same frame. While paused, both
  // are skipped but the still picture is rendered.
  if (_playing) {
    FeedMouse();
    _session->Tick(ImGui::GetIO().DeltaTime);
  }
  Render();
  // As large as the column allows, keeping the phone's shape and a line for the status below.
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const float aspect = static_cast<float>(PictureHeight) / static_cast<float>(PictureWidth);
  // With 300 x 800 of room and a text line of 20, the height is min(776, 533.3) = 533.3 and the
  // width 300. The floor of 160 wins even when the room is smaller.
  const float height =
      std::max(160.0f, std::min(room.y - ImGui::GetTextLineHeightWithSpacing() - 4.0f, room.x * aspect));
  const float width = height / aspect;
  // Taken before the image is placed, because that moves the cursor.
  const ImVec2 corner = ImGui::GetCursorScreenPos();
  // ImGui names a texture by a pointer-sized id: the OpenGL name goes in as one.
  const auto texture = reinterpret_cast<ImTextureID>(  // NOLINT(performance-no-int-to-ptr)
      static_cast<std::intptr_t>(_target->texture()));
  // The texture's first row is the picture's bottom: flip it for ImGui.
  ImGui::Image(texture, ImVec2(width, height), ImVec2(0, 1), ImVec2(1, 0));
  Probe("Preview picture");
  _imageX = corner.x;
  _imageY = corner.y;
  _imageW = width;
  _imageH = height;
  ImGui::TextDisabled("scene %d, frame %llu, %llu error(s) logged", _session->sceneIndex(),
                      static_cast<unsigned long long>(_session->frames()),
                      static_cast<unsigned long long>(_session->errors()));
}

}  // namespace Editor
