#include "engine/assets/LoadError.h"

namespace Engine {
namespace {
std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& message) {
  return jsonPath.empty() ? file + ": " + message : file + ": at " + jsonPath + ": " + message;
}
}  // namespace

LoadError::LoadError(std::string file, std::string jsonPath, std::string message)
    : Error(Compose(file, jsonPath, message)),
      _file(std::move(file)),
      _jsonPath(std::move(jsonPath)),
      _message(std::move(message)) {}

}  // namespace Engine
