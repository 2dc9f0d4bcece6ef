#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"

namespace Engine {

class Runtime;

// What the game keeps between runs (the level reached), as integers and strings by key, in one file of the user's
// data folder: settings.json, {"ints": {"Level": 3}, "strings": {}}.
//
// Every change is written at once, atomically and durably. A missing file reads as no keys. A file that cannot be
// read is reported in the log, kept aside as settings.json.corrupt (then .2.corrupt, ...) and read as no keys; a
// temporary file left by an interrupted write is ignored. A write that fails is reported in the log; the value still
// holds for this run.
class StoredSettings {
 public:
  explicit StoredSettings(std::filesystem::path folder);
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // The settings a runtime was given (Runtime::services().Provide or Emplace); none when it has none.
  static StoredSettings* Of(const Runtime& runtime);
  // None for none: StoredSettings::Of(Runtime::Running()) from class-level code.
  static StoredSettings* Of(const Runtime* runtime) { return runtime != nullptr ? Of(*runtime) : nullptr; }
  // $XDG_DATA_HOME/<app>, or ~/.local/share/<app> when it is unset (the folder SDL_GetPrefPath gives); `app` is the
  // game's own folder name, such as "Studio/Game".
  static std::filesystem::path DefaultFolder(const std::filesystem::path& app);

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // True when the value reached the disk.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string value);

  const std::filesystem::path& file() const { return _file; }
  Json ToJson() const;

 private:
  void Read();
  bool Write();

  std::filesystem::path _folder;
  std::filesystem::path _file;
  std::map<std::string, int, std::less<>> _ints;
  std::map<std::string, std::string, std::less<>> _strings;
};

}  // namespace Engine
