/*
 * Keeps the path to the value being read as a stack of escaped segments: At pushes one and the
 * returned Scope pops it, so scopes must end in reverse order of opening.
 */
#include "engine/assets/ReadContext.h"

#include "engine/assets/LoadError.h"

namespace Engine {

std::string EscapeJsonPointer(std::string_view key) {
  std::string out;
  // One pass over the input keeps the escapes apart: "~1" becomes "~01" and "/" becomes "~1".
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

ReadContext::ReadContext(std::string file, const LayerNames& layers, AssetDatabase* assets, ReferenceTable* references)
    : _file(std::move(file)), _layers(layers), _assets(assets), _references(references) {}

ReadContext::Scope ReadContext::At(std::string_view key) {
  _path.push_back(EscapeJsonPointer(key));
  return Scope(*this);
}

ReadContext::Scope ReadContext::At(std::size_t index) {
  _path.push_back(std::to_string(index));
  return Scope(*this);
}

std::string ReadContext::path() const {
  std::string out;
  for (const std::string& segment : _path) {
    out += '/';
    out += segment;
  }
  return out;
}

void ReadContext::Expected(std::string_view expected, const Json& got) const {
  Fail("expected " + std::string(expected) + ", got " + DescribeJson(got));
}

// The path is copied into the error before the stack unwinds, because unwinding destroys the open
// scopes and empties it.
void ReadContext::Fail(std::string message) const {
  throw LoadError(_file, path(), std::move(message));
}

AssetDatabase& ReadContext::assets() const {
  if (_assets == nullptr) {
    Fail("references to assets are not possible here");
  }
  return *_assets;
}

ReferenceTable& ReadContext::references() const {
  if (_references == nullptr) {
    Fail("references to scene objects are not possible in a data asset");
  }
  return *_references;
}

}  // namespace Engine
