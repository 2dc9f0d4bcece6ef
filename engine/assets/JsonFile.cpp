#include "engine/assets/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/assets/LoadError.h"

namespace Engine {

Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    throw LoadError(displayName, "", "expected a file, found a folder");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw LoadError(displayName, "", std::string("cannot read the file: ") + std::strerror(errno));
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    throw LoadError(displayName, "", "reading the file failed");
  }
  return ParseJson(text.str(), displayName);
}

std::string FormatJson(const Json& value) {
  return value.dump(2) + "\n";
}

}  // namespace Engine
