#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ProjectSettings.h"

namespace Fuzz {

// A copy of the shipped content folder, made once per process under $TMPDIR, that the fuzzed file is written into (as
// "fuzz/Input.json"), so that it can refer to the real templates and assets while the real folder stays untouched.
// libFuzzer ends the process without running exit handlers: scripts/fuzz gives each run a TMPDIR of its own and
// removes it afterwards.
class Sandbox {
 public:
  static Sandbox& Get();

  const std::filesystem::path& content() const { return _content; }
  const Engine::ProjectSettings& project() const { return _project; }
  // Writes `text` to the content path and returns the full path.
  std::filesystem::path Write(std::string_view contentPath, std::string_view text) const;
  // An empty folder of its own (the previous one removed), for files outside the content.
  std::filesystem::path FreshFolder() const;

 private:
  Sandbox();
  std::filesystem::path _root;
  std::filesystem::path _content;
  Engine::ProjectSettings _project;
};

inline constexpr const char* InputPath = "fuzz/Input.json";
inline constexpr const char* AgainPath = "fuzz/Again.json";

// The fuzzer's bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The check of every loader: the fuzzer's bytes, written to InputPath, either load or raise a LoadError naming a file;
// what loads is written back (by `loadAndWrite`, which loads a content path and returns what it writes of it) to
// AgainPath and must load again to the same. `what` names the kind of file in failures.
int RoundTrip(const std::uint8_t* data, std::size_t size, std::string_view what,
              const std::function<Engine::Json(const char* contentPath)>& loadAndWrite);

// Ends the process with `what` when `ok` is false: libFuzzer keeps the input that got here.
void Check(bool ok, std::string_view what);
// A load that failed must say which file failed and how.
void CheckNamed(const Engine::LoadError& e);
// What loaded, written again and loaded again, must write the same.
void CheckSame(const Engine::Json& first, const Engine::Json& second, std::string_view what);

}  // namespace Fuzz
