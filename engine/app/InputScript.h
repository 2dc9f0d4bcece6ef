#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/input/Key.h"
#include "engine/math/Vec2.h"

namespace Engine {

class Input;

// Scripted input for headless runs, by frame (frame 0 is the first frame run):
//   {"frames": 600, "events": [
//     {"frame": 10, "finger": 0, "phase": "down", "x": 540, "y": 400},
//     {"frame": 40, "finger": 0, "phase": "move", "x": 560, "y": 700},
//     {"frame": 70, "finger": 0, "phase": "up"},
//     {"frame": 100, "key": "F2"},                        // pressed: down in frame 100, up before frame 101
//     {"frame": 110, "key": "LeftControl", "phase": "down"}, {"frame": 130, "key": "LeftControl", "phase": "up"},
//     {"frame": 120, "mouse": 2},                          // button 2 (middle) went down
//     {"frame": 500, "quit": true}]}
// Positions are pixels from the bottom left; a finger keeps its last position between events. Events of one frame
// apply in file order.
class InputScript {
 public:
  enum class Kind : std::uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    KeyPress,
    KeyDown,
    KeyUp,
    MouseDown,
    FocusLost,
    Quit
  };
  struct Event {
    int frame = 0;
    Kind kind = Kind::Quit;
    std::int64_t finger = 0;
    Vec2 position;
    Key key = Key::None;
    int button = 0;
  };

  // Raise LoadError naming the file and the bad value.
  static InputScript Load(const std::filesystem::path& file, const std::string& displayName);
  static InputScript Parse(const Json& json, const std::string& displayName);
  // The file form Parse reads, events in frame order.
  Json ToJson() const;

  // The run length the script asks for, when it says.
  std::optional<int> frames() const { return _frames; }
  const std::vector<Event>& events() const { return _events; }

  // Applies the events of `frame` to `input` (after its BeginFrame). Frames are applied in increasing order.
  void Apply(int frame, Input& input);

 private:
  std::optional<int> _frames;
  std::vector<Event> _events;  // sorted by frame, file order within a frame
  std::size_t _next = 0;
  std::vector<Key> _pressed;  // pressed keys to release before the next frame's events
};

}  // namespace Engine
