#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

// Keys keep the order they were written in, so files written by the tools read like the field declarations and
// compare line by line between runs.
using Json = nlohmann::ordered_json;

// The double that prints as the shortest text reading back as `value`: 0.1f is written "0.1", not
// "0.10000000149011612".
double FloatForJson(float value);

// A short rendering of a value for error messages ("\"fast\"", "[1,2]", "an object").
std::string DescribeJson(const Json& value);

// Parses file text; comments (// and /* */) are allowed. Throws LoadError naming `file` and the line and column.
Json ParseJson(const std::string& text, const std::string& file);

}  // namespace Engine
