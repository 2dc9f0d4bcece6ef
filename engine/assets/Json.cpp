#include "engine/assets/Json.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/LoadError.h"

namespace Engine {

double FloatForJson(float value) {
  const std::string text = fmt::format("{}", value);
  double result = static_cast<double>(value);
  std::from_chars(text.data(), text.data() + text.size(), result);
  return result;
}

std::string DescribeJson(const Json& value) {
  if (value.is_object()) {
    return "an object";
  }
  std::string text = value.dump();
  constexpr std::size_t MaxLength = 40;
  if (text.size() > MaxLength) {
    text = text.substr(0, MaxLength) + "...";
  }
  return text;
}

Json ParseJson(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text, nullptr, true, true);
  } catch (const Json::parse_error& e) {
    // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>".
    std::string what = e.what();
    if (auto pos = what.find("] "); pos != std::string::npos) {
      what = what.substr(pos + 2);
    }
    throw LoadError(file, "", "malformed JSON: " + what);
  }
}

}  // namespace Engine
