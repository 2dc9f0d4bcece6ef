#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tool {

// The designers' command-line tool: one executable, a subcommand per authoring command, each with its --help.
//   teleport-tool [--content DIR] generate [--scene PATH] [--seed N]
//   teleport-tool [--content DIR] show-level [INDEX] [--scene PATH] [--seed N]
//   teleport-tool [--content DIR] new-asset TYPE [--folder DIR]
//   teleport-tool add-enum-item --file PATH --item NAME [--root DIR]
// Exit codes: 0 done, 1 refused or failed (the reason is printed), 2 bad usage.
class LevelTool {
 public:
  // The seed `generate` uses unless told otherwise; the shipped container was made with it.
  static constexpr std::uint64_t DefaultSeed = 20261225;
  // Where the shared level set-up keeps its generator.
  static constexpr const char* DefaultScene = "templates/Setup/LevelGenerator.json";

  LevelTool(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

  int Run(int argc, const char* const* argv);

 private:
  struct Options;
  int Generate(const Options& o);
  int ShowLevel(const Options& o);
  int NewAsset(const Options& o);
  int AddEnumItem(const Options& o);

  std::ostream& _out;
  std::ostream& _err;
};

}  // namespace Tool
