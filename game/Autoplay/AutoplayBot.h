#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class Input;
class Runtime;
}  // namespace Engine

namespace Ostwick::Autoplay {

// A player of the game's own, for demos and for proving levels: it touches the screen through the input the way a
// finger does (START, the charge, NEXT LEVEL or REPLAY), and decides from what the scene shows (the blocks ahead
// of the ball, the ground under a landing, the end gate) where to hold and for how long: it watches the landing
// ghost and lifts once the ghost stands on the first clear spot past the blocks. Asked to lose, it never charges.
class AutoplayBot {
 public:
  enum class Goal : std::uint8_t { Win, Lose };
  enum class Outcome : std::uint8_t { None, Won, Lost };

  struct Options {
    Goal goal = Goal::Win;
    // After the goal: keep playing (NEXT LEVEL, REPLAY), as in a window; else the run ends a little later.
    bool keepPlaying = false;
  };

  explicit AutoplayBot(Options options) : _options(options) {}

  // One frame's touches, after the input's BeginFrame.
  void Feed(Engine::Runtime& runtime, Engine::Input& input, std::int64_t frame);

  // The first result panel the level showed, and the frame it showed in.
  Outcome outcome() const { return _outcome; }
  std::int64_t outcomeFrame() const { return _outcomeFrame; }
  bool goalReached() const { return _outcome == (_options.goal == Goal::Win ? Outcome::Won : Outcome::Lost); }
  // Charges released so far, and the frames each was held (for tests and the summary).
  const std::vector<int>& holds() const { return _holds; }

  // The finger it touches with; far from the ids SDL hands out.
  static constexpr std::int64_t FingerId = 0x4175746f;

 private:
  struct Block {
    float zMin, zMax, xMin, xMax;
  };
  enum class Panel : std::uint8_t { None, Start, Paused, Won, Lost };

  Panel VisiblePanel(const Engine::Runtime& runtime, Engine::Vec2* button) const;
  void Tap(Engine::Input& input, Engine::Vec2 at, std::int64_t frame);
  void Lift(Engine::Input& input);
  void Play(Engine::Runtime& runtime, Engine::Input& input);
  void GatherBlocks(const Engine::Runtime& runtime, float x);
  // The z of the first clear landing past the blocks ahead that the charge can reach, or none with nothing ahead
  // within `lookAhead`.
  std::optional<float> ChooseLanding(const Engine::Runtime& runtime, Engine::Vec3 ball) const;
  bool Clear(float z) const;
  bool HasGround(const Engine::Runtime& runtime, float x, float z) const;
  std::optional<Engine::Vec2> AimPoint(Engine::Runtime& runtime, Engine::Vec3 ball, float landingZ) const;

  Options _options;
  Outcome _outcome = Outcome::None;
  std::int64_t _outcomeFrame = -1;
  Panel _panel = Panel::None;
  std::int64_t _panelSince = 0;
  std::int64_t _liftAt = -1;  // a tap's lift
  bool _holding = false;
  float _target = 0.0f;
  float _heldSeconds = 0.0f;
  Engine::Vec2 _finger;  // where the charging finger was put last
  int _heldFrames = 0;
  std::vector<int> _holds;
  std::vector<Block> _blocks;  // kept between frames: no allocation once it has grown
};

}  // namespace Ostwick::Autoplay
