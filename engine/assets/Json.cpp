#include "engine/assets/Json.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadContext.h"

namespace Engine {
namespace {

constexpr std::size_t MaxDescription = 40;

// Cuts `text` to `max` bytes without splitting a UTF-8 sequence, marking the cut.
std::string Shortened(std::string_view text, std::size_t max) {
  if (text.size() <= max) {
    return std::string(text);
  }
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return std::string(text.substr(0, end)) + "...";
}

// Appends a rendering of `value` to `out` until `out` holds about `budget` bytes; a list deeper or longer than that is
// never walked to its end, so a value of any size or depth gives a short text.
void Describe(const Json& value, std::string& out, std::size_t budget) {
  if (out.size() >= budget) {
    return;
  }
  if (value.is_object()) {
    out += value.empty() ? "{}" : "{...}";
  } else if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& item : value) {
      if (out.size() >= budget) {
        break;
      }
      if (!first) {
        out += ',';
      }
      first = false;
      Describe(item, out, budget);
    }
    out += ']';
  } else if (value.is_string()) {
    out += Json(Shortened(value.get_ref<const std::string&>(), budget)).dump();
  } else {
    out += value.dump();
  }
}

// Where the parser is, kept from its callback: the JSON pointer of the value being read, for the errors the parser
// raises itself and for nesting too deep to read.
class ParsePosition {
 public:
  // A new value starts in the innermost list or object.
  void ValueStarts() {
    if (!_frames.empty() && _frames.back().list) {
      ++_frames.back().index;
    }
  }
  void Open(bool list) { _frames.push_back({list, 0, {}}); }
  void Close() { _frames.pop_back(); }
  void Key(const std::string& key) { _frames.back().key = key; }

  // The path of the value being read; `pending`: the next one, which the parser has not reported yet.
  std::string Path(bool pending) const {
    std::string out;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
      const Frame& f = _frames[i];
      const bool last = i + 1 == _frames.size();
      if (f.list) {
        if (f.index == 0 && !(last && pending)) {
          continue;
        }
        out += '/' + std::to_string(last && pending ? f.index : f.index - 1);
      } else {
        out += '/' + EscapeJsonPointer(Shortened(f.key, MaxDescription));
      }
    }
    return out;
  }

 private:
  struct Frame {
    bool list;
    std::size_t index;  // items begun so far
    std::string key;
  };
  std::vector<Frame> _frames;
};

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>; last read: '<text>'".
std::string ParserReason(const Json::exception& e) {
  std::string what = e.what();
  if (auto pos = what.find("] "); pos != std::string::npos) {
    what = what.substr(pos + 2);
  }
  constexpr std::string_view LastRead = "last read: '";
  if (auto pos = what.find(LastRead); pos != std::string::npos) {
    const std::size_t start = pos + LastRead.size();
    const std::size_t end = what.rfind('\'');
    if (end != std::string::npos && end >= start) {
      what = what.substr(0, start) + Shortened(std::string_view(what).substr(start, end - start), MaxDescription) + "'";
    }
  }
  return what;
}

}  // namespace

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
  std::string text;
  Describe(value, text, MaxDescription);
  if (text.size() > MaxDescription) {
    text = Shortened(text, MaxDescription);
  }
  return text;
}

Json ParseJson(const std::string& text, const std::string& file) {
  ParsePosition position;
  // Every loader walks what it reads recursively, as do nlohmann's writer and comparisons: nesting deeper than any
  // file of ours needs is refused here, before it can exhaust the stack.
  auto track = [&](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        position.ValueStarts();
        if (depth >= MaxJsonDepth) {
          throw LoadError(
              file, position.Path(false),
              fmt::format("expected at most {} nested lists and objects, but they go deeper", MaxJsonDepth));
        }
        position.Open(event == Json::parse_event_t::array_start);
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        position.Close();
        break;
      case Json::parse_event_t::key:
        position.Key(parsed.get<std::string>());
        break;
      case Json::parse_event_t::value:
        position.ValueStarts();
        break;
    }
    return true;
  };
  try {
    return Json::parse(text, track, true, true);
  } catch (const Json::parse_error& e) {
    throw LoadError(file, "", "malformed JSON: " + ParserReason(e));
  } catch (const Json::out_of_range& e) {
    // The one range error of the parser: a number beyond what a double holds ("1e309").
    std::string what = e.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    const std::string number =
        open != std::string::npos && close > open
            ? Shortened(std::string_view(what).substr(open + 1, close - open - 1), MaxDescription)
            : std::string("?");
    throw LoadError(file, position.Path(true), "expected a number a double can hold, got " + number);
  } catch (const Json::exception& e) {
    throw LoadError(file, position.Path(true), "malformed JSON: " + ParserReason(e));
  }
}

}  // namespace Engine
