#pragma once
#include <deque>
#include <string>

#include "engine/core/Log.h"

namespace Editor {

// The engine's debug log inside the editor: what was saved, generated or refused, and the errors of bad files, so a
// designer never needs the terminal the editor was started from.
class LogPanel {
 public:
  static constexpr std::size_t MaxLines = 500;

  LogPanel();
  ~LogPanel();
  LogPanel(const LogPanel&) = delete;
  LogPanel& operator=(const LogPanel&) = delete;

  void Draw();
  std::size_t errorCount() const { return _errors; }

 private:
  struct Line {
    Engine::LogLevel level;
    std::string text;
    int repeats = 1;  // the same line logged again at once is counted, not listed again
  };
  std::deque<Line> _lines;
  std::size_t _errors = 0;
  bool _scrollToEnd = false;
  int _token;
};

}  // namespace Editor
