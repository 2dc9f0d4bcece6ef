/*
 * Turns a raised event into text and hands it to one sink shared by the whole program.
 * Event::Raise checks active() first; Record then joins the arguments, looks up the publisher's
 * name and calls the sink with its context.
 */
#pragma once
#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Object;

// Where raised events go when a run is traced. Unset (the default) costs one branch per raise.
class EventTrace {
 public:
  using Sink = void (*)(void* context, std::string_view publisher, std::string_view event, std::string_view arguments);

  static void SetSink(Sink sink, void* context) {
    _sink = sink;
    _context = context;
  }
  static bool active() { return _sink != nullptr; }

  // Calls the sink without a null check, so active() must hold.
  template <class... Args>
  static void Record(const Object* publisher, std::string_view className, std::string_view event, const Args&... args) {
    std::string text;
    (AppendArgument(text, args), ...);
    // The arguments view points into the local text, so a sink that keeps it must copy it.
    _sink(_context, PublisherName(publisher, className), event, text);
  }

 private:
  static std::string_view PublisherName(const Object* publisher, std::string_view className);

  template <class T>
  static void AppendArgument(std::string& out, const T& value) {
    // Judged by the text so far: (true, 5) gives "true, 5", but an empty string followed by 5
    // gives just "5".
    if (!out.empty()) {
      out += ", ";
    }
    // The first match wins, so order matters: a std::string also has size() and would show as "5
    // items" if that test came earlier.
    if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
      out += fmt::format("{}", value);
    } else if constexpr (std::is_same_v<T, Vec3>) {
      out += fmt::format("({}, {}, {})", value.x, value.y, value.z);
    } else if constexpr (std::is_same_v<T, Vec2>) {
      out += fmt::format("({}, {})", value.x, value.y);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      out += std::string_view(value);
    } else if constexpr (requires { value.TraceName(); }) {
      out += value.TraceName();
    } else if constexpr (requires { value->TraceName(); }) {
      // The value is tested first, so TraceName is never called through a null pointer.
      out += value ? std::string(value->TraceName()) : std::string("none");
    } else if constexpr (requires { value.size(); }) {
      // A list (the particles of an ascent, say) shows its length.
      out += fmt::format("{} items", value.size());
    } else {
      out += "?";
    }
  }

  static inline Sink _sink = nullptr;
  static inline void* _context = nullptr;
};

}  // namespace Engine
