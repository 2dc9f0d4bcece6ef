/*
 * Keeps integers and strings by key in memory and mirrors them to one JSON file. The constructor
 * reads the file once; after that lookups use only the two maps, and each set changes a map and
 * then rewrites the whole file through ToJson. ToJson and ReadSection must agree on the layout,
 * since one writes what the other reads at the next start. Failures to read or write the file are
 * logged rather than thrown.
 */
#include "engine/app/StoredSettings.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/AtomicFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Reads {"ints": {key: int}, "strings": {key: string}}; raises Error at the first value of another shape.
void ReadSection(const Json& json, const char* section, bool integers, std::map<std::string, int, std::less<>>& ints,
                 std::map<std::string, std::string, std::less<>>& strings) {
  // An absent section counts as empty, so a file with only "ints" is valid.
  auto it = json.find(section);
  if (it == json.end()) {
    return;
  }
  if (!it->is_object()) {
    throw Error(std::string("\"") + section + "\" is not an object");
  }
  for (const auto& [key, value] : it->items()) {
    // The type is tested before the value is fetched, and the value is compared as 64 bits before
    // it is narrowed: 3000000000 raises an error instead of wrapping to a negative int. A number
    // written as 2.0 is refused as well.
    if (integers && value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
        value.get<std::int64_t>() <= INT32_MAX) {
      ints[key] = value.get<int>();
    } else if (!integers && value.is_string()) {
      strings[key] = value.get<std::string>();
    } else {
      throw Error(std::string("\"") + section + "/" + key + "\" holds " + DescribeJson(value));
    }
  }
}

// Moves a file that could not be read to the first free "<name>.corrupt", "<name>.2.corrupt", ...: each one is kept
// for whoever looks into what went wrong, never replaced by the next.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
  constexpr int MaxKept = 1000;
  for (int n = 1; n <= MaxKept; ++n) {
    std::filesystem::path aside = file;
    aside += n == 1 ? std::string(".corrupt") : "." + std::to_string(n) + ".corrupt";
    // RENAME_NOREPLACE makes the test for a free name and the move a single step, so an earlier
    // kept file cannot be overwritten.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      ec.clear();
      return aside;
    }
    if (errno == EINVAL || errno == ENOSYS) {  // a file system that cannot refuse to replace: ask first
      if (std::filesystem::exists(aside, ec)) {
        continue;
      }
      std::filesystem::rename(file, aside, ec);
      return aside;
    }
    // A taken name leads on to the next n. Another error would not go away with a different name,
    // so it ends the search.
    if (errno != EEXIST) {
      ec = std::error_code(errno, std::generic_category());
      return aside;
    }
  }
  // All names are taken and the file stays where it was. Callers must look at `ec`, as a path is
  // returned on failure too.
  ec = std::make_error_code(std::errc::file_exists);
  return file;
}

}  // namespace

// _file is built from the member _folder, not from the moved-from parameter, so _folder must stay
// declared before _file.
StoredSettings::StoredSettings(std::filesystem::path folder)
    : _folder(std::move(folder)), _file(_folder / "settings.json") {
  Read();
}

StoredSettings::~StoredSettings() = default;

StoredSettings* StoredSettings::Of(const Runtime& runtime) {
  return runtime.FindService<StoredSettings>();
}

// `app` must be relative: joining an absolute path with / would drop the base folder.
std::filesystem::path StoredSettings::DefaultFolder(const std::filesystem::path& app) {
  std::filesystem::path base;
  // A relative or empty XDG_DATA_HOME counts as unset, as the XDG rules ask, so HOME is tried
  // next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / app;
}

void StoredSettings::Read() {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) {
    return;
  }
  try {
    const Json json = ReadJsonFile(_file, _file.string());
    if (!json.is_object()) {
      throw Error("it is not a JSON object");
    }
    ReadSection(json, "ints", true, _ints, _strings);
    ReadSection(json, "strings", false, _ints, _strings);
  } catch (const std::exception& e) {
    // The failure may come in "strings" after "ints" was already filled; clearing both avoids
    // starting with half the settings.
    _ints.clear();
    _strings.clear();
    // Moving the file away lets the next Write create a new one without destroying the unreadable
    // content.
    const std::filesystem::path aside = MoveAside(_file, ec);
    Log::Error("Stored settings '{}' could not be read ({}); {}, starting from defaults", _file.string(), e.what(),
               ec ? "and could not be moved aside: " + ec.message() : "kept aside as '" + aside.string() + "'");
  }
}

bool StoredSettings::Write() {
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  // `ec` is tested rather than the result, because create_directories also returns false when the
  // folder already exists.
  if (ec) {
    Log::Error("Could not store settings: the folder '{}' cannot be made: {}", _folder.string(), ec.message());
    return false;
  }
  try {
    WriteFileAtomically(_file, FormatJson(ToJson()));
    return true;
  } catch (const std::exception& e) {
    Log::Error("Could not store settings: {}", e.what());
    return false;
  }
}

// The two maps are separate, so one key may hold both an integer and a string.
bool StoredSettings::HasKey(std::string_view key) const {
  return _ints.contains(key) || _strings.contains(key);
}

// A key that holds only a string is not converted; it gives the fallback.
int StoredSettings::GetInt(std::string_view key, int fallback) const {
  auto it = _ints.find(key);
  return it != _ints.end() ? it->second : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = _strings.find(key);
  return it != _strings.end() ? it->second : std::string(fallback);
}

// The map changes before the write, so the new value is readable even when false is returned, and
// a later successful write stores it too.
bool StoredSettings::SetInt(std::string_view key, int value) {
  _ints.insert_or_assign(std::string(key), value);
  return Write();
}

bool StoredSettings::SetString(std::string_view key, std::string value) {
  _strings.insert_or_assign(std::string(key), std::move(value));
  return Write();
}

Json StoredSettings::ToJson() const {
  Json ints = Json::object();
  for (const auto& [k, v] : _ints) {
    ints[k] = v;
  }
  Json strings = Json::object();
  for (const auto& [k, v] : _strings) {
    strings[k] = v;
  }
  Json out = Json::object();
  out["ints"] = std::move(ints);
  out["strings"] = std::move(strings);
  return out;
}

}  // namespace Engine
