/*
 * Turns JSON into a checked list of UI steps, so that a script with a malformed step is refused
 * before any of it is played. Load and Parse differ just in where the JSON comes from; both end in
 * FromJson, which checks the outer object and hands each array entry to ReadStep. Faults found
 * here are thrown as LoadError with the file and a path such as /steps/3/wait, and the half-built
 * script is dropped with them.
 */
#include "apps/level-editor/UiScript.h"

#include "engine/assets/Json.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadError.h"

namespace Editor {
namespace {

const char* const StepForms =
    "a step: {\"click\": name}, {\"hover\": name}, {\"key\": \"Ctrl+Z\"}, {\"type\": text}, {\"wait\": frames}, "
    "{\"expect\": name}, "
    "{\"screenshot\": file} or {\"quit\": true}";

UiScript::Step ReadStep(const Engine::Json& json, const std::string& file, const std::string& where,
                        const std::filesystem::path& folder) {
  const auto fail = [&](const std::string& message) -> UiScript::Step {
    throw Engine::LoadError(file, where, message);
  };
  // The single key names the step's kind and holds its value, so an empty object or one with two
  // keys is refused before begin() is read.
  if (!json.is_object() || json.size() != 1) {
    return fail(std::string("expected ") + StepForms + ", got " + Engine::DescribeJson(json));
  }
  const std::string key = json.begin().key();
  const Engine::Json& value = json.begin().value();
  UiScript::Step step;
  using Kind = UiScript::Step::Kind;
  // Called once the kind is known to take text. An empty string is refused, so a widget step has a
  // name and a type step has something to type.
  const auto text = [&]() -> std::string {
    if (!value.is_string() || value.get<std::string>().empty()) {
      throw Engine::LoadError(file, where + "/" + key,
                              "expected a non-empty string, got " + Engine::DescribeJson(value));
    }
    return value.get<std::string>();
  };
  if (key == "click" || key == "hover" || key == "expect" || key == "absent" || key == "type") {
    step.kind = key == "click"    ? Kind::Click
                : key == "hover"  ? Kind::Hover
                : key == "expect" ? Kind::Expect
                : key == "absent" ? Kind::Absent
                                  : Kind::Type;
    step.target = text();
  } else if (key == "key") {
    step.kind = Kind::Key;
    const std::string name = text();
    const auto chord = KeyChord::Parse(name);
    if (!chord) {
      throw Engine::LoadError(file, where + "/key", "'" + name + "' is not a key (for example \"Ctrl+Z\", \"Escape\")");
    }
    step.key = *chord;
  } else if (key == "wait") {
    // The range is tested as long long before the value is read as int, so a number too large for
    // int is refused rather than narrowed.
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 100000) {
      throw Engine::LoadError(file, where + "/wait",
                              "expected a frame count 0..100000, got " + Engine::DescribeJson(value));
    }
    step.kind = Kind::Wait;
    step.frames = value.get<int>();
  } else if (key == "screenshot") {
    step.kind = Kind::Screenshot;
    // The path operator keeps an absolute file as it is and puts a relative one below the folder:
    // with the script ui/run.json, grid.png becomes ui/grid.png.
    step.target = (folder / text()).string();
  } else if (key == "quit") {
    if (value != true) {
      throw Engine::LoadError(file, where + "/quit", "expected true, got " + Engine::DescribeJson(value));
    }
    step.kind = Kind::Quit;
  } else {
    return fail("'" + key + "' is no step; expected " + StepForms);
  }
  return step;
}

}  // namespace

UiScript UiScript::Load(const std::filesystem::path& file) {
  return FromJson(Engine::ReadJsonFile(file, file.string()), file);
}

UiScript UiScript::Parse(const std::string& text, const std::filesystem::path& file) {
  return FromJson(Engine::ParseJson(text, file.string()), file);
}

UiScript UiScript::FromJson(const Engine::Json& json, const std::filesystem::path& file) {
  const std::string name = file.string();
  // The tests run left to right, so json["steps"] is read only once the key is known to exist; the
  // const operator[] cannot add a missing one.
  if (!json.is_object() || !json.contains("steps") || !json["steps"].is_array()) {
    throw Engine::LoadError(name, "", "expected {\"steps\": [...]}, got " + Engine::DescribeJson(json));
  }
  UiScript script;
  for (const auto& [key, value] : json.items()) {
    if (key == "patience") {
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 100000) {
        throw Engine::LoadError(name, "/patience",
                                "expected a frame count 1..100000, got " + Engine::DescribeJson(value));
      }
      script._patience = value.get<int>();
    } else if (key != "steps") {
      // A misspelt key stops the load here instead of silently leaving patience at its default.
      throw Engine::LoadError(name, "/" + key, "unknown key '" + key + "' (keys: steps, patience)");
    }
  }
  const Engine::Json& steps = json["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    script._steps.push_back(ReadStep(steps[i], name, "/steps/" + std::to_string(i), file.parent_path()));
  }
  return script;
}

}  // namespace Editor
