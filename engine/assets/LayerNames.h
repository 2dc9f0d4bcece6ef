#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The names of the 32 physics layers, from the project settings. Files name layers by these; an unnamed layer can
// only be given by its number.
class LayerNames {
 public:
  static constexpr int Count = 32;

  // Only layer 0 is named, "Default", until the project settings name the others.
  LayerNames();

  void Set(int index, std::string name);
  // Empty for an unnamed layer or an index outside 0..31.
  const std::string& Name(int index) const;
  std::optional<int> Find(std::string_view name) const;
  // "Default, Player, Obstacle" for messages.
  std::string List() const;

 private:
  std::array<std::string, Count> _names;
};

}  // namespace Engine
