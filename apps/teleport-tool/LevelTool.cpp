/*
 * A command line tool with four subcommands for level data: generate the levels, show them, create
 * an asset, and extend an enum in a source file. Run registers the types, lets CLI11 fill one
 * shared Options struct, and passes it to the method of the chosen subcommand. The three that work
 * on content each open their own ToolContent; the enum one needs just a source root. Results go to
 * _out and errors to _err, and the returned int is the exit code: 0 for success, 1 for failure, 2
 * for bad usage.
 */
#include "apps/teleport-tool/LevelTool.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <ostream>

#include "apps/teleport-tool/ToolContent.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AtomicFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Core/Utilities/EnumModifier.h"
#include "game/GameTypes.h"
#include "game/LevelGenerator/DataAssets/AssetMenu.h"
#include "game/LevelGenerator/DataAssets/IRandomSource.h"
#include "game/LevelGenerator/LevelGenerator.h"

#ifndef OST_GAME_SOURCE_DIR
#define OST_GAME_SOURCE_DIR "game"
#endif

namespace Tool {

namespace LG = Ostwick::LevelGenerator;

// Shared by all subcommands, each of which binds the fields it uses. The initial values here are
// the defaults that capture_default_str shows in the help, so they must be set before the options
// are added.
struct LevelTool::Options {
  std::string content;
  std::string scene = DefaultScene;
  std::uint64_t seed = DefaultSeed;
  // Any negative index means that none was given, and show-level then lists all stored levels.
  int index = -1;
  std::string type;
  std::string folder = "levels";
  std::string file;
  std::string item;
  std::string root = OST_GAME_SOURCE_DIR;
};

namespace {

std::string PathOf(Engine::AssetDatabase& assets, const Engine::Object* object) {
  // Two cases end in the same text: no object at all, and an object for which the database knows
  // no path.
  const std::string* path = object != nullptr ? assets.PathOf(*object) : nullptr;
  return path != nullptr ? *path : "(not a file)";
}

std::string MenuList() {
  std::string list;
  for (const LG::AssetMenuEntry& entry : LG::LevelAssetMenu()) {
    // Each entry starts with its own line break, so callers can append the list straight after a
    // colon. The type is padded to 20 columns to line up the menu paths.
    list += fmt::format("\n  {:<20} {} (\"{}\")", entry.type, entry.menuPath, entry.defaultName);
  }
  return list;
}

}  // namespace

int LevelTool::Run(int argc, const char* const* argv) {
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  Options o;
  CLI::App app{"The level designers' tool: generates the levels, shows them, creates level data and edits enums.",
               "teleport-tool"};
  // Exactly one subcommand is required, so after the three tests below fail, only add-enum-item
  // can be left.
  app.require_subcommand(1);
  app.add_option("--content", o.content, "The content folder (default: the one found from the tool or here upward)");

  CLI::App* generate = app.add_subcommand(
      "generate", "Generate the levels from the generator's template into its container, and save the container");
  generate->add_option("--scene", o.scene, "The scene or template (content path) holding the LevelGenerator")
      ->capture_default_str();
  generate->add_option("--seed", o.seed, "Seed of the random draws; the same content and seed give the same file")
      ->capture_default_str();

  CLI::App* show = app.add_subcommand("show-level", "Print the segments of a level, or one line per stored level");
  show->add_option("index", o.index,
                   "The 0-based level index (the scene's level number - 1); past the stored "
                   "levels a random one is drawn as in the game");
  show->add_option("--scene", o.scene, "The scene or template (content path) holding the LevelGenerator")
      ->capture_default_str();
  show->add_option("--seed", o.seed, "Seed of the draw for an index past the stored levels")->capture_default_str();

  CLI::App* create = app.add_subcommand("new-asset", "Create a level-data asset under its default name");
  create->add_option("type", o.type, "The asset type:" + MenuList())->required();
  create->add_option("--folder", o.folder, "The content folder to create it in")->capture_default_str();

  CLI::App* addEnum = app.add_subcommand("add-enum-item", "Append an item to the enum declared in a source file");
  addEnum->add_option("--file", o.file, "The source file, relative to --root")->required();
  addEnum->add_option("--item", o.item, "The new item: a C++ identifier that is not a keyword")->required();
  addEnum->add_option("--root", o.root, "The source root the file must lie in")->capture_default_str();

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help also arrives as a ParseError; exit prints the matching text and gives 0 for it. The
    // library's other codes are folded into 2.
    const int code = app.exit(e, _out, _err);
    return code == 0 ? 0 : 2;
  }
  try {
    // The search is skipped for add-enum-item, which therefore works without a content folder. It
    // stands inside the try so that a failed search is reported like other errors.
    if (o.content.empty() && !addEnum->parsed()) {
      o.content = Engine::FrameLoop::FindContentRoot("").string();
    }
    if (generate->parsed()) {
      return Generate(o);
    }
    if (show->parsed()) {
      return ShowLevel(o);
    }
    if (create->parsed()) {
      return NewAsset(o);
    }
    return AddEnumItem(o);
  } catch (const Engine::UsageError& e) {
    _err << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    _err << e.what() << "\n";
    return 1;
  }
}

int LevelTool::Generate(const Options& o) {
  ToolContent content(o.content);
  LG::LevelGenerator& generator = content.FindGenerator(o.scene);
  // All random draws come from this one seeded generator, so a repeated run needs only the same
  // seed and content.
  Engine::Random random(o.seed);
  LG::EngineRandomSource source(random);
  // False ends the command before the container is read for the summary.
  if (!generator.GenerateAndSave(source, content.assets())) {
    _err << "Nothing was generated; the container file is unchanged.\n";
    return 1;
  }
  const LG::LevelContainer& container = *generator.levelContainer;
  _out << fmt::format("Generated {} levels of up to {} segments into {} (seed {})\n", container.levelCount(),
                      container.slotCount(), PathOf(content.assets(), &container), o.seed);
  return 0;
}

int LevelTool::ShowLevel(const Options& o) {
  ToolContent content(o.content);
  const LG::LevelGenerator& generator = content.FindGenerator(o.scene);
  if (!generator.levelContainer) {
    _err << o.scene << ": the LevelGenerator's levelContainer is not set\n";
    return 1;
  }
  const LG::LevelContainer& container = *generator.levelContainer;
  // An empty slot prints as "-", so the positions of the other segments in the line stay visible.
  auto name = [](const Engine::Ref<Engine::ObjectTemplate>& t) { return t ? t->name() : std::string("-"); };
  if (o.index < 0) {
    _out << fmt::format("{}: {} levels, {} slots\n", PathOf(content.assets(), &container), container.levelCount(),
                        container.slotCount());
    for (int level = 0; level < container.levelCount(); ++level) {
      std::string line;
      for (const auto& segment : container.GetLevelSegments(level)) {
        line += (line.empty() ? "" : ", ") + name(segment);
      }
      _out << fmt::format("  {:>3}  {}\n", level, line);
    }
    return 0;
  }
  Engine::Random random(o.seed);
  LG::EngineRandomSource source(random);
  // The source matters only for an index past the stored levels; with 5 stored, indexes 0 to 4 are
  // read and 5 is drawn from the seed.
  const auto segments = generator.GetLevel(o.index, source);
  if (!segments) {
    _err << "Level " << o.index << " could not be read; see the error above.\n";
    return 1;
  }
  // The index counts from 0 and the scene's level number from 1, so index 4 is printed as level
  // number 5.
  _out << fmt::format("Level {} (level number {}){}: {} segments\n", o.index, o.index + 1,
                      o.index >= container.levelCount() ? " past the stored levels, a random one" : "",
                      segments->size());
  for (std::size_t i = 0; i < segments->size(); ++i) {
    const auto& segment = (*segments)[i];
    _out << fmt::format("  {:>2}  {:<24} {}\n", i, name(segment), PathOf(content.assets(), segment.Get()));
  }
  return 0;
}

int LevelTool::NewAsset(const Options& o) {
  // Looked up before the content is opened, so a wrong type is answered at once with the list of
  // valid ones and exit code 2.
  const LG::AssetMenuEntry* entry = LG::FindAssetMenuEntry(o.type);
  if (entry == nullptr) {
    _err << "'" << o.type << "' is no level-data asset type; one of:" << MenuList() << "\n";
    return 2;
  }
  ToolContent content(o.content);
  const std::string folder = content.assets().Normalise(o.folder, nullptr);
  std::string name(entry->defaultName);
  std::filesystem::path file;
  // Tries the plain default name first, then the name with 1, 2 and so on, until one is free; an
  // existing asset is thus not chosen as the target.
  for (int n = 1;; ++n) {
    file = content.root() / folder / (name + ".json");
    std::error_code ec;
    // A leftover temporary file also makes a name count as taken, since writing goes through that
    // path. With the error code overload, a failed check does not throw and counts as not there.
    if (!std::filesystem::exists(file, ec) && !std::filesystem::exists(Engine::TemporaryFileFor(file), ec)) {
      break;
    }
    name = fmt::format("{} {}", entry->defaultName, n);
  }
  const Engine::TypeInfo* info = Engine::TypeRegistry::Shared().Find(entry->type);
  std::unique_ptr<Engine::DataAsset> asset = info->CreateAsset();
  // The asset carries the same name as its file, including the number added in the loop.
  asset->SetName(name);
  const Engine::Json json =
      Engine::ObjectWriter(Engine::TypeRegistry::Shared()).WriteDataAsset(*asset, content.layers());
  // The folder may be new, so it is created before the write; create_directories accepts one that
  // already exists.
  std::filesystem::create_directories(file.parent_path());
  Engine::WriteFileAtomically(file, Engine::FormatJson(json));
  _out << "Created " << (std::filesystem::path(folder) / (name + ".json")).generic_string() << "\n";
  return 0;
}

int LevelTool::AddEnumItem(const Options& o) {
  // EnumModifier is a component and needs an object to sit on, so a throwaway template holds it.
  // The reference below is valid only as long as the holder lives.
  Engine::ObjectTemplate holder("Enum Modifier");
  auto& modifier = holder.root().AddComponent<Ostwick::Core::Utilities::EnumModifier>();
  modifier.filePathInScriptsFolder = o.file;
  modifier.newItemName = o.item;
  // The file name was set apart from the root, which is passed here; on false the command reports
  // failure and exits with 1.
  if (!modifier.AddToEnum(o.root)) {
    _err << "The file is unchanged.\n";
    return 1;
  }
  _out << o.item << " has been added to the enum in " << o.file << "\n";
  return 0;
}

}  // namespace Tool
