#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace Ostwick::LevelGenerator {

// How a new level-data asset is offered to designers: its registered type, the menu path it is created from, the
// name a new one gets, and its place in the menu (none: after the numbered ones, in this table's order).
struct AssetMenuEntry {
  std::string_view type;
  std::string_view menuPath;
  std::string_view defaultName;
  std::optional<int> order;
};

// In menu order.
std::span<const AssetMenuEntry> LevelAssetMenu();
// The entry of a registered type name, or null.
const AssetMenuEntry* FindAssetMenuEntry(std::string_view type);

}  // namespace Ostwick::LevelGenerator
