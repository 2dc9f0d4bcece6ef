// Stored settings: a file that cannot be read is reported, kept aside and read as no keys; what loads writes back and
// loads again the same.
#include <fstream>

#include "engine/app/StoredSettings.h"
#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"

// Does its own round trip instead of calling RoundTrip, because a failed read shows up here as a
// log line, not as a LoadError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::Sandbox& box = Fuzz::Sandbox::Get();
  // Emptied for each input: a settings.json.corrupt left by an earlier one would satisfy the
  // kept-aside check below.
  const std::filesystem::path folder = box.FreshFolder();
  std::ofstream(folder / "settings.json", std::ios::binary) << Fuzz::Text(data, size);
  Engine::Json first;
  {
    // Recording starts before the settings are constructed, to catch what their constructor logs.
    // The block ends both objects before the file is rewritten and a second recorder starts.
    Engine::LogRecorder log;
    Engine::StoredSettings settings(folder);
    first = settings.ToJson();
    if (!log.lines().empty()) {
      Fuzz::Check(log.lines().size() == 1 && log.Contains((folder / "settings.json").string()),
                  "an unreadable settings file gives one message naming it");
      Fuzz::Check(std::filesystem::exists(folder / "settings.json.corrupt"), "an unreadable file is kept aside");
      Fuzz::Check(!std::filesystem::exists(folder / "settings.json"), "an unreadable file is moved, not left");
      Fuzz::CheckSame(first, Engine::Json::parse(R"({"ints": {}, "strings": {}})"), "an unreadable file's settings");
      // With no keys read there is nothing to write back.
      return 0;
    }
  }
  std::ofstream(folder / "settings.json", std::ios::binary | std::ios::trunc) << Engine::FormatJson(first);
  Engine::LogRecorder log;
  Engine::StoredSettings again(folder);
  Fuzz::Check(log.lines().empty(), "the settings written back read without a message");
  Fuzz::CheckSame(first, again.ToJson(), "the stored settings");
  return 0;
}
