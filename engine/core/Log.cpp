/*
 * Prints each log line to standard error while echo is on, then hands it to the sinks in the order
 * they were added. One state, built on first use, holds sinks, echo flag and token counter for all
 * callers. A recorder is a sink that stores copies of the lines and keeps echo off until it is
 * destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {
namespace {
struct SinkEntry {
  int token;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextToken = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.echo) {
    // The precision bounds the print, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Error ? "error" : "info", static_cast<int>(text.size()),
                 text.data());
  }
  for (std::size_t i = 0; i < state.sinks.size(); ++i) {
    state.sinks[i].sink(level, text);
  }
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  const int token = state.nextToken++;
  state.sinks.push_back({token, std::move(sink)});
  return token;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}
bool Log::echo() {
  return State().echo;
}

// Echo is read before the body turns it off, so that the destructor can restore it.
LogRecorder::LogRecorder() : _previousEcho(Log::echo()) {
  Log::SetEcho(false);
  _token = Log::AddSink([this](LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
  });
}

LogRecorder::~LogRecorder() {
  Log::RemoveSink(_token);
  Log::SetEcho(_previousEcho);
}

bool LogRecorder::Contains(std::string_view text) const {
  return Count(text) > 0;
}

// Counts matching lines, not occurrences.
int LogRecorder::Count(std::string_view text) const {
  int n = 0;
  for (const Line& line : _lines) {
    if (line.text.find(text) != std::string::npos) {
      ++n;
    }
  }
  return n;
}

}  // namespace Engine
