#pragma once
#include <string>

#include "engine/core/Error.h"

namespace Engine {

// A file that cannot be loaded: which file, where in it (a JSON pointer such as "/objects/3/components/1/speed"; empty
// for the file as a whole) and what was wrong or expected.
class LoadError : public Error {
 public:
  LoadError(std::string file, std::string jsonPath, std::string message);

  const std::string& file() const { return _file; }
  const std::string& jsonPath() const { return _jsonPath; }
  const std::string& message() const { return _message; }

 private:
  std::string _file;
  std::string _jsonPath;
  std::string _message;
};

}  // namespace Engine
