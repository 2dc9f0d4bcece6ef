#include "engine/assets/ContentFile.h"

#include "engine/assets/LoadError.h"

namespace Engine {

std::filesystem::path ContentFile(const std::filesystem::path& root, const std::string& contentPath) {
  // The system would stop reading the name at a NUL and open another file than the one named.
  if (contentPath.find('\0') != std::string::npos) {
    throw LoadError(contentPath, "", "the path holds a NUL character");
  }
  const std::filesystem::path file = root / contentPath;
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) {
    return file;
  }
  const std::filesystem::path realRoot = std::filesystem::canonical(root, ec);
  if (ec) {
    return file;
  }
  // Element by element: "/content-other/x" is not inside "/content".
  const std::filesystem::path inside = real.lexically_relative(realRoot);
  if (inside.empty() || *inside.begin() == ".." || inside.is_absolute()) {
    throw LoadError(contentPath, "", "the file is a link to '" + real.string() + "', outside the content folder");
  }
  return real;
}

}  // namespace Engine
