/*
 * Turns events, log lines, scene changes and physics pairs into JSON records and appends them to
 * one file. The constructor opens the file and then installs the event and log sinks; scene
 * changes and pairs arrive through the two listener interfaces. Each source builds its own record,
 * stamps it with the current frame and passes it to Line. A failed write is only remembered there,
 * and Close raises it as an error after detaching the sinks.
 */
#include "engine/app/Trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/EventTrace.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Engine {

// `_frame` is a reference, so a record shows the counter's value at the moment it is built. The
// counter must outlive the trace.
Trace::Trace(const std::filesystem::path& file, const std::int64_t& frame) : _path(file), _frame(frame) {
  _file = std::fopen(file.c_str(), "wb");
  if (_file == nullptr) {
    // Thrown before a sink is installed: the destructor does not run for a half-built object, so
    // nothing would remove one.
    throw Error("Could not create the trace '" + file.string() + "': " + std::strerror(errno));
  }
  EventTrace::SetSink(&Trace::OnEvent, this);
  _logToken = Log::AddSink([this](LogLevel level, std::string_view text) {
    Json line = Json::object();
    line["frame"] = _frame;
    line["type"] = "log";
    line["level"] = level == LogLevel::Error ? "error" : "info";
    line["text"] = text;
    Line(line);
  });
}

Trace::~Trace() {
  // An exception leaving a destructor would end the program, so a failed Close is printed instead.
  try {
    Close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
}

void Trace::Close() {
  if (_file == nullptr) {
    return;
  }
  // Both sinks go before the file is closed, since they hold a pointer to this object.
  EventTrace::SetSink(nullptr, nullptr);
  Log::RemoveSink(_logToken);
  // Two separate statements, so that the file is closed even when the flush fails.
  const bool flushed = std::fflush(_file) == 0;
  const bool closed = std::fclose(_file) == 0;
  // Cleared before the throw: a second Close, such as the destructor's, then returns at once.
  _file = nullptr;
  if (_failed || !flushed || !closed) {
    throw Error("The trace '" + _path.string() + "' could not be written completely");
  }
}

void Trace::OnEvent(void* self, std::string_view publisher, std::string_view event, std::string_view arguments) {
  auto* trace = static_cast<Trace*>(self);
  Json line = Json::object();
  line["frame"] = trace->_frame;
  line["type"] = "event";
  line["publisher"] = publisher;
  line["event"] = event;
  line["args"] = arguments;
  trace->Line(line);
}

void Trace::SceneLoadRequested(int buildIndex, const std::string& path) {
  Json line = Json::object();
  line["frame"] = _frame;
  line["type"] = "sceneRequest";
  line["index"] = buildIndex;
  line["scene"] = path;
  Line(line);
}

void Trace::SceneSwitched(int buildIndex, const std::string& path) {
  Json line = Json::object();
  line["frame"] = _frame;
  line["type"] = "sceneSwitch";
  line["index"] = buildIndex;
  line["scene"] = path;
  Line(line);
}

void Trace::OnPairEvent(bool trigger, bool begin, const Collider& a, const Collider& b) {
  // Indexed by trigger, then begin: trigger with no begin is Types[1][0], "overlapEnd".
  static constexpr std::string_view Types[2][2] = {{"contactEnd", "contactBegin"}, {"overlapEnd", "overlapBegin"}};
  const SceneObject& oa = a.sceneObject();
  const SceneObject& ob = b.sceneObject();
  Contact(Types[trigger ? 1 : 0][begin ? 1 : 0], oa.name(), oa.layer(), ob.name(), ob.layer());
}

void Trace::Contact(std::string_view type, std::string_view a, int layerA, std::string_view b, int layerB) {
  // One traced layer is enough to keep the pair. Until SetTracedLayers has supplied the names,
  // nothing is written.
  if (_layerNames == nullptr || (!_tracedLayers.Contains(layerA) && !_tracedLayers.Contains(layerB))) {
    return;
  }
  auto layerName = [this](int layer) {
    const std::string& name = _layerNames->Name(layer);
    // A layer without a name is written as its number, so layer 7 becomes 7 and not "".
    return name.empty() ? Json(layer) : Json(name);
  };
  Json line = Json::object();
  line["frame"] = _frame;
  line["type"] = type;
  line["a"] = a;
  line["b"] = b;
  line["layers"] = Json::array({layerName(layerA), layerName(layerB)});
  Line(line);
}

void Trace::Line(const Json& line) {
  if (_file == nullptr) {
    return;
  }
  // Text that is not valid UTF-8 (a log line quoting a binary file) is written with replacement characters rather
  // than ending the run.
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), _file) != text.size()) {
    _failed = true;
  }
}

}  // namespace Engine
