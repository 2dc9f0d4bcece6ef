#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/Json.h"

namespace Engine {

// The largest file ReadJsonFile reads.
inline constexpr std::uint64_t MaxJsonFileSize = 16u << 20;

// Reads and parses a JSON file; raises LoadError naming `displayName` when it is missing, unreadable, not a regular
// file (links are followed), larger than MaxJsonFileSize or malformed.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

// Two-space indentation, keys in their order, a final newline: the form every tool writes.
std::string FormatJson(const Json& value);

}  // namespace Engine
