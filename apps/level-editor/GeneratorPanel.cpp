/*
 * Finds a LevelGenerator in a scene or template file, edits its fields and runs it from a seed.
 * Locate fills _generator or _error, and Draw calls it on the first frame or when Load is pressed.
 * Field edits and the generation itself go through ContentProject::Change, the latter on the
 * container rather than the generator. When the component can be found in the file's own JSON, it
 * is tracked there by a JSON pointer; otherwise the panel says that it comes from an instanced
 * template.
 */
#include "apps/level-editor/GeneratorPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <optional>

#include "apps/level-editor/AssetPicker.h"
#include "apps/level-editor/ContentProject.h"
#include "apps/level-editor/EditorState.h"
#include "apps/level-editor/IntervalList.h"
#include "apps/level-editor/WidgetProbe.h"
#include "apps/teleport-tool/LevelTool.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"
#include "game/LevelGenerator/LevelGenerator.h"

namespace Editor {

namespace LG = Ostwick::LevelGenerator;

namespace {

const ImVec4 Red(1.0f, 0.45f, 0.4f, 1.0f);

// Where the first LevelGenerator entry sits in a template's or scene's JSON, depth first as the objects are searched:
// an object's own components, then its children in order. None when it comes from an instanced template.
std::optional<std::string> FindEntry(const Engine::Json& object, const std::string& at) {
  if (!object.is_object()) {
    return std::nullopt;
  }
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (std::size_t i = 0; i < components->size(); ++i) {
      const Engine::Json& c = (*components)[i];
      if (c.is_object() && c.value("type", std::string()) == "LevelGenerator") {
        return at + "/components/" + std::to_string(i);
      }
    }
  }
  for (const char* list : {"children", "objects"}) {
    if (auto children = object.find(list); children != object.end() && children->is_array()) {
      for (std::size_t i = 0; i < children->size(); ++i) {
        if (auto found = FindEntry((*children)[i], at + "/" + list + "/" + std::to_string(i))) {
          return found;
        }
      }
    }
  }
  return std::nullopt;
}

template <class T>
void AssetField(ContentProject& project, LG::LevelGenerator& generator, const char* label, Engine::Ref<T>& field) {
  ImGui::TextUnformatted(label);
  ImGui::SameLine(150.0f);
  // Read once, so the colour push and pop below test the same value and stay paired.
  const T* current = field.Get();
  if (current == nullptr) {
    ImGui::PushStyleColor(ImGuiCol_Text, Red);
  }
  const std::string popup = std::string("pick ") + label;
  // The text after "##" is not shown but is part of the ID, so two fields that both read "(none)"
  // remain separate buttons.
  if (ImGui::Button(((current != nullptr ? current->name() : std::string("(none)")) + "##" + label).c_str(),
                    ImVec2(-1.0f, 0.0f))) {
    ImGui::OpenPopup(popup.c_str());
  }
  if (current == nullptr) {
    ImGui::PopStyleColor();
  }
  Probe(label);
  // The picker takes untyped assets, so the list is copied to base pointers and the choice is cast
  // back to T afterwards.
  std::vector<Engine::DataAsset*> candidates;
  for (T* asset : project.AssetsOf<T>()) {
    candidates.push_back(asset);
  }
  if (auto chosen = AssetPicker::Asset(popup.c_str(), project, candidates)) {
    T* picked = dynamic_cast<T*>(*chosen);
    project.Change(generator, std::string("Set ") + label, [&] { field = picked; });
  }
}

}  // namespace

GeneratorPanel::GeneratorPanel(ContentProject& project)
    : _project(project), _path(Tool::LevelTool::DefaultScene), _seed(Tool::LevelTool::DefaultSeed) {}

GeneratorPanel::~GeneratorPanel() = default;

void GeneratorPanel::Locate() {
  // Cleared first, so a failed load never leaves the previous generator on show.
  _generator = nullptr;
  _tracked = false;
  _error.clear();
  try {
    Engine::AssetDatabase& assets = _project.database();
    const std::string path = assets.Normalise(_path, nullptr);
    // The raw JSON is needed twice: its "objects" key tells a scene from a template, and FindEntry
    // searches it for the component's place.
    const Engine::Json json = Engine::ReadJsonFile(Engine::ContentFile(_project.root(), path), path);
    const Engine::SceneObject* root = nullptr;
    if (json.is_object() && json.contains("objects")) {
      // _scene is a member because _generator points into its objects and is used on later frames.
      _scene = Engine::SceneLoader(assets).Prepare(path);
      root = &_scene->root();
    } else {
      root = &assets.LoadTemplate(path).root();
    }
    _generator = root->GetComponentInChildren<LG::LevelGenerator>(true);
    if (_generator == nullptr) {
      _error = path + " holds no LevelGenerator component";
      return;
    }
    if (auto pointer = FindEntry(json, "")) {
      _project.TrackComponent(path, *_generator, *pointer, *root);
      _tracked = true;
    }
  } catch (const std::exception& e) {
    // The exception may come from tracking, after the generator was found, so the pointer is
    // cleared again to match the error.
    _generator = nullptr;
    _error = e.what();
  }
}

bool GeneratorPanel::Generate() {
  // Draw offers the button for any loaded generator, so a missing container is refused here.
  if (_generator == nullptr || !_generator->levelContainer) {
    Engine::Log::Error("There is no generator with a container to generate into");
    return false;
  }
  // The command-line tool's generation: the same generator, the same seeded source, so the same levels.
  Engine::Random random(_seed);
  LG::EngineRandomSource source(random);
  bool generated = false;
  _project.Change(*_generator->levelContainer, "Generate", [&] { generated = _generator->GenerateList(source); });
  _project.EndGesture();
  const LG::LevelContainer& container = *_generator->levelContainer;
  _result = generated ? "Generated " + std::to_string(container.levelCount()) + " levels (seed " +
                            std::to_string(_seed) + "); Save All writes them"
                      : "Refused: the container is unchanged (see the log)";
  return generated;
}

void GeneratorPanel::DrawFields() {
  LG::LevelGenerator& g = *_generator;
  AssetField(_project, g, "Level Template", g.levelTemplate);
  AssetField(_project, g, "Level Container", g.levelContainer);
  // Read after the container field, so a container picked in this frame already counts; -1 stands
  // for no container.
  const int stored = g.levelContainer ? g.levelContainer->levelCount() : -1;
  bool recreate = g.shouldRecreate;
  if (ImGui::Checkbox("Should Recreate", &recreate)) {
    _project.Change(g, "Should Recreate", [&] { g.shouldRecreate = recreate; });
  }
  Probe("Should Recreate");
  ImGui::SameLine();
  ImGui::TextDisabled(recreate ? "(replace: the kept levels, then the new ones)" : "(append after the stored levels)");
  // Uses the local value, so the list appears or disappears in the same frame as the click.
  if (recreate) {
    IntervalList::Draw(_project, g, "Levels To Keep", g.levelsToKeep, "keep no level", stored);
  }
  int repeat = g.repeatTime();
  ImGui::SetNextItemWidth(200.0f);
  if (ImGui::SliderInt("Repeat Time", &repeat, LG::LevelGenerator::MinRepeatTime, LG::LevelGenerator::MaxRepeatTime)) {
    _project.Change(g, "Repeat Time", [&] { g.SetRepeatTime(repeat); });
  }
  Probe("Repeat Time");
  IntervalList::Draw(_project, g, "Random Level Intervals", g.randomLevelIntervals,
                     "levels past the stored ones get none", stored);
}

void GeneratorPanel::Draw(EditorState&) {
  // A failed load leaves _error set, so a bad path is not read again on every frame; Load tries
  // again.
  if (_generator == nullptr && _error.empty()) {
    Locate();
  }
  ImGui::SetNextItemWidth(-70.0f);
  // Typing changes only the text; the current generator stays until Load is pressed.
  ImGui::InputText("##source", &_path);
  Probe("Generator source");
  ImGui::SameLine();
  if (ImGui::Button("Load")) {
    Locate();
  }
  Probe("Load generator");
  if (_generator == nullptr) {
    ImGui::TextColored(Red, "No generator:");
    ImGui::TextWrapped("%s", _error.c_str());
    return;
  }
  if (!_tracked) {
    ImGui::TextDisabled("The generator comes from an instanced template: its fields are edited there.");
  }
  DrawFields();
  ImGui::Separator();
  ImGui::SetNextItemWidth(200.0f);
  ImGui::InputScalar("Seed", ImGuiDataType_U64, &_seed);
  Probe("Seed");
  ImGui::SameLine();
  if (ImGui::Button("Generate")) {
    Generate();
  }
  Probe("Generate");
  if (!_result.empty()) {
    ImGui::TextWrapped("%s", _result.c_str());
  }
}

}  // namespace Editor
