/*
 * Holds the fixed table behind the asset menu and serves it whole or by type name. Both functions
 * hand out views into static storage, so the results stay valid and nothing is copied.
 */
#include "game/LevelGenerator/DataAssets/AssetMenu.h"

#include <array>

namespace Ostwick::LevelGenerator {
namespace {

// The rows must be kept in menu order by hand, numbered ones first, since nothing sorts them.
constexpr std::array<AssetMenuEntry, 5> Menu{{
    {"LevelContainer", "Level Generator/Level Container", "New Container", 0},
    {"LevelModule", "Level Generator/Level Module", "New Module", 1},
    {"LevelPattern", "Level Generator/Level Pattern", "New Pattern", 2},
    {"LevelTemplate", "Level Generator/Level Template", "New Template", std::nullopt},
    {"ContainerEditorData", "Test", "new Test", std::nullopt},
}};

}  // namespace

std::span<const AssetMenuEntry> LevelAssetMenu() {
  return Menu;
}

// The match is exact and case-sensitive.
const AssetMenuEntry* FindAssetMenuEntry(std::string_view type) {
  for (const AssetMenuEntry& entry : Menu) {
    if (entry.type == type) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace Ostwick::LevelGenerator
