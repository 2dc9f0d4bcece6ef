#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Editor {

// The editor's command line:
//   level-editor [--content DIR] [--headless] [--script steps.json] [--frames N] [--size 1600x1000]
//                [--screenshot out.png] [--data-dir DIR]
struct EditorOptions {
  std::string contentDir;
  bool headless = false;
  std::string script;
  std::optional<int> frames;
  int width = 1600;
  int height = 1000;
  std::string screenshot;
  std::string dataDir;
  bool help = false;

  // Raises Engine::UsageError naming the option.
  static EditorOptions Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
};

}  // namespace Editor
