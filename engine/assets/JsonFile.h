#pragma once
#include <filesystem>
#include <string>

#include "engine/assets/Json.h"

namespace Engine {

// Reads and parses a JSON file; raises LoadError naming `displayName` when it is missing, unreadable or malformed.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

// Two-space indentation, keys in their order, a final newline: the form every tool writes.
std::string FormatJson(const Json& value);

}  // namespace Engine
