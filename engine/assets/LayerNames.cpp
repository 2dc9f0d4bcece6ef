/*
 * Keeps a fixed table of layer names in which an empty string marks an unnamed layer.
 */
#include "engine/assets/LayerNames.h"

namespace Engine {

LayerNames::LayerNames() {
  _names[0] = "Default";
}

// An index outside the table is ignored without an error.
void LayerNames::Set(int index, std::string name) {
  if (index >= 0 && index < Count) {
    _names[static_cast<std::size_t>(index)] = std::move(name);
  }
}

const std::string& LayerNames::Name(int index) const {
  static const std::string none;
  return index >= 0 && index < Count ? _names[static_cast<std::size_t>(index)] : none;
}

// An empty name would otherwise match the first unnamed layer. If two layers share a name, the
// lower index wins.
std::optional<int> LayerNames::Find(std::string_view name) const {
  if (name.empty()) {
    return std::nullopt;
  }
  for (int i = 0; i < Count; ++i) {
    if (_names[static_cast<std::size_t>(i)] == name) {
      return i;
    }
  }
  return std::nullopt;
}

std::string LayerNames::List() const {
  std::string out;
  for (const std::string& name : _names) {
    if (!name.empty()) {
      out += out.empty() ? name : ", " + name;
    }
  }
  return out;
}

}  // namespace Engine
