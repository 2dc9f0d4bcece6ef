#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class PreparedScene;
class SceneObject;
}  // namespace Engine

namespace Ostwick::LevelGenerator {
class LevelGenerator;
}

namespace Editor {

class ContentProject;
struct EditorState;

// The level generator of the shared level set-up: its fields (template, container, kept levels, repeat time, random
// level intervals) edited in place in its file, and the Generate button, which runs the generation the command-line
// tool runs, with the same seed, into the container (an undo step; Save All writes it).
class GeneratorPanel {
 public:
  explicit GeneratorPanel(ContentProject& project);
  ~GeneratorPanel();
  GeneratorPanel(const GeneratorPanel&) = delete;
  GeneratorPanel& operator=(const GeneratorPanel&) = delete;

  void Draw(EditorState& state);
  // The generation the button runs; false when the generator refused (the reason is logged).
  bool Generate();

 private:
  void Locate();
  void DrawFields();

  ContentProject& _project;
  std::string _path;
  std::uint64_t _seed;
  std::shared_ptr<const Engine::PreparedScene> _scene;
  Ostwick::LevelGenerator::LevelGenerator* _generator = nullptr;
  bool _tracked = false;
  std::string _error;
  std::string _result;
};

}  // namespace Editor
