/*
 * Puts arbitrary bytes through a loader inside a private copy of the content and aborts the
 * process when the result breaks a rule. RoundTrip writes the bytes, loads them, formats the
 * result, loads that text and compares the two JSON values; a LoadError is a normal end for the
 * first load and a failure for the second. The single Sandbox holds the folders and settings, and
 * building it also registers the game's types, so it has to be reached before a loader needs them.
 */
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/assets/JsonFile.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace Fuzz {

Sandbox& Sandbox::Get() {
  static Sandbox sandbox;
  return sandbox;
}

Sandbox::Sandbox() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ost-fuzz-XXXXXX").string();
  // mkdtemp replaces the trailing Xs in place, so `pattern` holds the real folder name from here
  // on.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  _root = pattern;
  _content = _root / "content";
  std::filesystem::copy(std::filesystem::path(OST_SOURCE_DIR) / "content", _content,
                        std::filesystem::copy_options::recursive);
  // An ofstream does not create missing folders: without this one, writes to InputPath and
  // AgainPath would fail silently.
  std::filesystem::create_directories(_content / "fuzz");
  _project = Engine::ProjectSettings::Load(_content / "project.json", "project.json");
  Ostwick::RegisterGameTypes(Engine::TypeRegistry::Shared());
  Engine::Log::SetEcho(false);
}

std::filesystem::path Sandbox::Write(std::string_view contentPath, std::string_view text) const {
  const std::filesystem::path file = _content / contentPath;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

std::filesystem::path Sandbox::FreshFolder() const {
  const std::filesystem::path folder = _root / "data";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  return folder;
}

void Check(bool ok, std::string_view what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
  }
}

void CheckNamed(const Engine::LoadError& e) {
  Check(!e.file().empty() && !e.message().empty(), std::string("a load error without file or message: ") + e.what());
  Check(std::string_view(e.what()).starts_with(e.file()), std::string("a load error not led by its file: ") + e.what());
}

namespace {

// Equal, numbers within a float's rounding: a rotation is kept as a quaternion and written as angles, which may move
// in the last digit on the way.
bool Close(const Engine::Json& a, const Engine::Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    // The margin is absolute for values up to 1 and relative above: 1000 and 1000.005 match, since
    // 0.005 is within 0.01.
    return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
  }
  // Equal sizes let the loops below walk both values in step without running past the end of `b`.
  if (a.type() != b.type() || a.size() != b.size()) {
    return false;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Close(a[i], b[i])) {
        return false;
      }
    }
    return true;
  }
  if (a.is_object()) {
    auto j = b.begin();
    for (auto i = a.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !Close(i.value(), j.value())) {
        return false;
      }
    }
    return true;
  }
  return a == b;
}

}  // namespace

void CheckSame(const Engine::Json& first, const Engine::Json& second, std::string_view what) {
  if (!Close(first, second)) {
    std::fprintf(stderr, "first:\n%s\nagain:\n%s\n", first.dump(2).c_str(), second.dump(2).c_str());
    Check(false, std::string(what) + ": written back and loaded again, it differs");
  }
}

int RoundTrip(const std::uint8_t* data, std::size_t size, std::string_view what,
              const std::function<Engine::Json(const char* contentPath)>& loadAndWrite) {
  const Sandbox& box = Sandbox::Get();
  box.Write(InputPath, Text(data, size));
  Engine::Json first;
  try {
    // Only LoadError counts as a refusal; another exception leaves this function and ends the
    // process as a finding.
    first = loadAndWrite(InputPath);
  } catch (const Engine::LoadError& e) {
    CheckNamed(e);
    return 0;
  }
  box.Write(AgainPath, Engine::FormatJson(first));
  Engine::Json again;
  try {
    again = loadAndWrite(AgainPath);
  } catch (const Engine::LoadError& e) {
    // Check does not return when given false, so CheckSame never sees an unloaded `again`.
    Check(false, std::string(what) + " written back does not load: " + e.what());
  }
  CheckSame(first, again, what);
  return 0;
}

}  // namespace Fuzz
