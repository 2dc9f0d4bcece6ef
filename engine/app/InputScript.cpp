/*
 * Turns a JSON input script into a list of typed events and plays it into Input frame by frame.
 * Parse checks the outer object and ReadEvent each entry, while the small helpers report bad
 * values through a ReadContext whose At scopes tell where in the file the value sits. The events
 * are then sorted by frame, which Apply relies on: it walks them once with a cursor that only
 * moves forward. ToJson writes the events back with the keys and phases ReadEvent accepts.
 */
#include "engine/app/InputScript.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/JsonFile.h"
#include "engine/assets/LayerNames.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/ValueCodecs.h"
#include "engine/input/Input.h"

namespace Engine {
namespace {

// Refuses a value below `min`: with a minimum of 0, -1 is reported together with `what`, the
// description of what was expected. There is no upper limit here, so a caller that needs one
// checks it itself.
int ReadCount(const Json& value, ReadContext& context, int min, std::string_view what) {
  int v = 0;
  FieldCodec<int>::Read(value, v, context);
  if (v < min) {
    context.Expected(std::string(what), value);
  }
  return v;
}

float ReadCoordinate(const Json& event, const char* key, ReadContext& context) {
  auto it = event.find(key);
  if (it == event.end()) {
    // Fail must not return: with the key absent, the iterator read below is the end iterator.
    context.Fail(std::string("a finger going down or moving needs \"") + key + "\"");
  }
  auto scope = context.At(key);
  float v = 0;
  FieldCodec<float>::Read(*it, v, context);
  return v;
}

// Stops at the first key outside the allowed list and names the permitted ones, so a misspelt key
// raises an error instead of being silently ignored.
void CheckKeys(const Json& event, ReadContext& context, std::initializer_list<std::string_view> allowed) {
  for (const auto& [key, value] : event.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      auto scope = context.At(key);
      std::string list;
      for (std::string_view k : allowed) {
        if (!list.empty()) {
          list += ", ";
        }
        list += k;
      }
      context.Fail(fmt::format("unknown key '{}' of this event (its keys: {})", key, list));
    }
  }
}

// The fallback stands in only for an absent phase. One that is present must be a string, but
// whether its word fits the event is left to the caller.
std::string Phase(const Json& event, ReadContext& context, std::string_view fallback) {
  auto it = event.find("phase");
  if (it == event.end()) {
    return std::string(fallback);
  }
  auto scope = context.At("phase");
  if (!it->is_string()) {
    context.Expected("a phase name", *it);
  }
  return it->get<std::string>();
}

// Builds an event in three steps: the frame, the one key that decides the kind, then the fields of
// that kind. Fields the kind does not use keep their defaults.
InputScript::Event ReadEvent(const Json& json, ReadContext& context) {
  if (!json.is_object() || !json.contains("frame")) {
    context.Expected("an event {\"frame\": ..., and \"finger\", \"key\", \"mouse\", \"focus\" or \"quit\"}", json);
  }
  InputScript::Event e;
  {
    auto scope = context.At("frame");
    e.frame = ReadCount(json.at("frame"), context, 0, "a frame number of 0 or more");
  }
  const int kinds = static_cast<int>(json.contains("finger")) + static_cast<int>(json.contains("key")) +
                    static_cast<int>(json.contains("mouse")) + static_cast<int>(json.contains("focus")) +
                    static_cast<int>(json.contains("quit"));
  // {"frame": 5} counts 0 kinds and {"frame": 5, "key": "F2", "quit": true} counts 2; both are
  // refused, so the order of the branches below never decides what an event means.
  if (kinds != 1) {
    context.Fail("an event needs exactly one of \"finger\", \"key\", \"mouse\", \"focus\" and \"quit\"");
  }
  if (json.contains("finger")) {
    CheckKeys(json, context, {"frame", "finger", "phase", "x", "y"});
    {
      auto scope = context.At("finger");
      e.finger = ReadCount(json.at("finger"), context, 0, "a finger number of 0 or more");
    }
    // A finger has no default phase: a missing one becomes the empty string, matches no branch and
    // ends in the error, where json.value supplies a null because there may be no phase to quote.
    const std::string phase = Phase(json, context, "");
    if (phase == "down" || phase == "move") {
      e.kind = phase == "down" ? InputScript::Kind::FingerDown : InputScript::Kind::FingerMove;
      e.position = {ReadCoordinate(json, "x", context), ReadCoordinate(json, "y", context)};
    } else if (phase == "up") {
      // Coordinates given with "up" pass the key check but are not read.
      e.kind = InputScript::Kind::FingerUp;
    } else {
      auto scope = context.At("phase");
      context.Expected("\"down\", \"move\" or \"up\"", json.value("phase", Json()));
    }
  } else if (json.contains("key")) {
    CheckKeys(json, context, {"frame", "key", "phase"});
    {
      auto scope = context.At("key");
      FieldCodec<Key>::Read(json.at("key"), e.key, context);
    }
    // A key without a phase is a press. As that default is valid, the error branch is reached only
    // when the file has a phase, so at("phase") finds it.
    const std::string phase = Phase(json, context, "press");
    if (phase == "press" || phase == "down" || phase == "up") {
      e.kind = phase == "press"  ? InputScript::Kind::KeyPress
               : phase == "down" ? InputScript::Kind::KeyDown
                                 : InputScript::Kind::KeyUp;
    } else {
      auto scope = context.At("phase");
      context.Expected("\"press\", \"down\" or \"up\"", json.at("phase"));
    }
  } else if (json.contains("mouse")) {
    CheckKeys(json, context, {"frame", "mouse"});
    auto scope = context.At("mouse");
    e.kind = InputScript::Kind::MouseDown;
    e.button = ReadCount(json.at("mouse"), context, 0, "a mouse button 0 (left), 1 (right) or 2 (middle)");
    if (e.button > 2) {
      context.Expected("a mouse button 0 (left), 1 (right) or 2 (middle)", json.at("mouse"));
    }
  } else if (json.contains("focus")) {
    CheckKeys(json, context, {"frame", "focus"});
    auto scope = context.At("focus");
    // Only the loss of focus can be scripted, so true is refused rather than taken as an event
    // without effect.
    if (json.at("focus") != false) {
      context.Expected("false (the window loses the focus)", json.at("focus"));
    }
    e.kind = InputScript::Kind::FocusLost;
  } else {
    CheckKeys(json, context, {"frame", "quit"});
    auto scope = context.At("quit");
    if (json.at("quit") != true) {
      context.Expected("true", json.at("quit"));
    }
    e.kind = InputScript::Kind::Quit;
  }
  return e;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file, const std::string& displayName) {
  return Parse(ReadJsonFile(file, displayName), displayName);
}

InputScript InputScript::Parse(const Json& json, const std::string& displayName) {
  const LayerNames noLayers;
  ReadContext context(displayName, noLayers);
  if (!json.is_object()) {
    context.Expected("an input script {\"frames\": ..., \"events\": [...]}", json);
  }
  CheckKeys(json, context, {"frames", "events"});
  InputScript script;
  if (auto frames = json.find("frames"); frames != json.end()) {
    auto scope = context.At("frames");
    script._frames = ReadCount(*frames, context, 0, "a frame count of 0 or more");
  }
  if (auto events = json.find("events"); events != json.end()) {
    auto scope = context.At("events");
    if (!events->is_array()) {
      context.Expected("a list of events", *events);
    }
    for (std::size_t i = 0; i < events->size(); ++i) {
      auto item = context.At(i);
      script._events.push_back(ReadEvent((*events)[i], context));
    }
  }
  // Apply needs frame order, and the sort must be stable to keep file order within a frame: frames
  // 20, 10, 10 become 10, 10, 20 with the two tens as written.
  std::stable_sort(script._events.begin(), script._events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

Json InputScript::ToJson() const {
  Json events = Json::array();
  for (const Event& e : _events) {
    Json out = Json::object();
    out["frame"] = e.frame;
    switch (e.kind) {
      case Kind::FingerDown:
      case Kind::FingerMove:
        out["finger"] = e.finger;
        out["phase"] = e.kind == Kind::FingerDown ? "down" : "move";
        out["x"] = FloatForJson(e.position.x);
        out["y"] = FloatForJson(e.position.y);
        break;
      case Kind::FingerUp:
        out["finger"] = e.finger;
        out["phase"] = "up";
        break;
      case Kind::KeyPress:
      case Kind::KeyDown:
      case Kind::KeyUp:
        out["key"] = std::string(KeyName(e.key));
        out["phase"] = e.kind == Kind::KeyPress ? "press" : e.kind == Kind::KeyDown ? "down" : "up";
        break;
      case Kind::MouseDown:
        out["mouse"] = e.button;
        break;
      case Kind::FocusLost:
        out["focus"] = false;
        break;
      case Kind::Quit:
        out["quit"] = true;
        break;
    }
    events.push_back(std::move(out));
  }
  Json out = Json::object();
  // Left out when the script gave no count, since a written 0 would read back as a request for a
  // run of 0 frames.
  if (_frames) {
    out["frames"] = *_frames;
  }
  out["events"] = std::move(events);
  return out;
}

void InputScript::Apply(int frame, Input& input) {
  // Presses from the previous call are released before anything else: a press at frame 100 goes up
  // at the start of the call for 101. If 101 presses the same key again, Input gets the KeyUp
  // first and then the new KeyDown.
  for (Key key : _pressed) {
    input.KeyUp(key);
  }
  _pressed.clear();
  // Events of skipped frames are dropped, not applied late: going from frame 10 straight to 13
  // passes over those of 11 and 12.
  while (_next < _events.size() && _events[_next].frame < frame) {
    ++_next;  // frames the run skipped
  }
  // Leaves the cursor on the first event of a later frame, where the next call picks up.
  for (; _next < _events.size() && _events[_next].frame == frame; ++_next) {
    const Event& e = _events[_next];
    switch (e.kind) {
      case Kind::FingerDown:
        input.FingerDown(e.finger, e.position);
        break;
      case Kind::FingerMove:
        input.FingerMove(e.finger, e.position);
        break;
      case Kind::FingerUp:
        input.FingerUp(e.finger);
        break;
      case Kind::KeyPress:
        input.KeyDown(e.key);
        // Remembered so that the next call releases it; a plain KeyDown is not, and lasts until
        // the script's own "up".
        _pressed.push_back(e.key);
        break;
      case Kind::KeyDown:
        input.KeyDown(e.key);
        break;
      case Kind::KeyUp:
        input.KeyUp(e.key);
        break;
      case Kind::MouseDown:
        input.MouseButtonDown(e.button);
        break;
      case Kind::FocusLost:
        input.LiftAll();
        break;
      case Kind::Quit:
        input.RequestQuit();
        break;
    }
  }
}

}  // namespace Engine
