#include "engine/assets/LoadError.h"

namespace Engine {
namespace {
// A NUL in a name or value read from a file would cut what() short of file(): it is shown escaped.
std::string Printable(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\0') {
      out += "\\u0000";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& message) {
  return jsonPath.empty() ? file + ": " + message : file + ": at " + jsonPath + ": " + message;
}
}  // namespace

LoadError::LoadError(std::string file, std::string jsonPath, std::string message)
    : Error(Compose(Printable(file), Printable(jsonPath), Printable(message))),
      _file(Printable(std::move(file))),
      _jsonPath(Printable(std::move(jsonPath))),
      _message(Printable(std::move(message))) {}

}  // namespace Engine
