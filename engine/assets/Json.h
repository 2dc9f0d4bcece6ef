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

// A short rendering of a value for error messages ("\"fast\"", "[1,2]", "an object"), at most about 40 characters
// however large or deep the value is.
std::string DescribeJson(const Json& value);

// How deep lists and objects may nest in a file: far beyond what any file of ours needs, far below what would exhaust
// the stack of the code that walks them.
inline constexpr int MaxJsonDepth = 128;

// Parses file text; comments (// and /* */) are allowed. Throws LoadError naming `file` and the line and column (a
// syntax error) or the JSON path (nesting deeper than MaxJsonDepth, a number out of range).
Json ParseJson(const std::string& text, const std::string& file);

}  // namespace Engine
