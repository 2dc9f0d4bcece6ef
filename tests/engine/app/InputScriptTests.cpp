/*
 * Parses JSON input scripts and plays them into an Input, then checks what game code would read in
 * each frame. The caller drives the playback: BeginFrame ends what lasts for one frame, then Apply
 * adds the events of the given frame, so the two have to run in this order for each frame. Broken
 * scripts have to raise a LoadError whose file, JSON path and message lead to the faulty value.
 */
#include <gtest/gtest.h>

#include "engine/app/InputScript.h"
#include "engine/assets/LoadError.h"
#include "engine/input/Input.h"

namespace {

using Engine::InputScript;
using Engine::Json;
using Engine::Key;

// The text comes from memory; "input.json" is just the name that errors carry, and
// BadScriptsNameTheEvent expects it back from LoadError::file().
InputScript Script(const char* text) {
  return InputScript::Parse(Json::parse(text), "input.json");
}

TEST(InputScriptTest, FingersKeysButtonsAndQuitArriveInTheirFrames) {
  // A key event without a phase is a tap: F2 reads as pressed and held in frame 2 and is released
  // again in frame 3. With phases the key stays held in between, so LeftControl is held in frames
  // 2 and 3 and free from frame 4 on.
  InputScript script = Script(R"({"frames": 20, "events": [
    {"frame": 1, "finger": 0, "phase": "down", "x": 540, "y": 400},
    {"frame": 3, "finger": 0, "phase": "move", "x": 560, "y": 700},
    {"frame": 5, "finger": 0, "phase": "up"},
    {"frame": 2, "key": "F2"},
    {"frame": 2, "key": "LeftControl", "phase": "down"},
    {"frame": 4, "key": "LeftControl", "phase": "up"},
    {"frame": 3, "mouse": 2},
    {"frame": 7, "quit": true}]})");
  // The length is the number the script states, not the frame of its last event, which is 7 here.
  EXPECT_EQ(script.frames(), 20);
  Engine::Input input;
  struct Seen {
    bool fingerDown;
    float y;
    bool f2Down, f2Held, ctrlHeld, middle, quit;
  };
  // The index is the frame number, so the rows must stay in order and cover frames 0 to 7. In
  // frame 2 no finger event arrives and y stays 400 from frame 1. The y of rows 0, 6 and 7 is a
  // filler, since the loop compares positions in frames 1 to 5 alone.
  const Seen expected[] = {
      {false, 0, false, false, false, false, false},  // frame 0
      {true, 400, false, false, false, false, false},  {true, 400, true, true, true, false, false},
      {true, 700, false, false, true, true, false},    {true, 700, false, false, false, false, false},
      {false, 700, false, false, false, false, false},  // lifted: still listed for this frame
      {false, 0, false, false, false, false, false},   {false, 0, false, false, false, false, true},
  };
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    input.BeginFrame();
    script.Apply(frame, input);
    const Seen& e = expected[frame];
    const Engine::Finger* finger = input.FindFinger(0);
    // FindFinger gives null while finger 0 is not listed, so the pointer is tested before isDown
    // is read.
    EXPECT_EQ(finger != nullptr && finger->isDown, e.fingerDown);
    if (frame >= 1 && frame <= 5) {
      ASSERT_NE(finger, nullptr);
      EXPECT_EQ(finger->screenPosition.y, e.y);
      // The "up" event in frame 5 has no position, so the finger keeps the 560, 700 of its move in
      // frame 3.
      EXPECT_EQ(finger->screenPosition.x, frame < 3 ? 540 : 560);
    }
    EXPECT_EQ(input.GetKeyDown(Key::F2), e.f2Down);
    EXPECT_EQ(input.GetKey(Key::F2), e.f2Held);
    EXPECT_EQ(input.GetKey(Key::LeftControl), e.ctrlHeld);
    EXPECT_EQ(input.GetMouseButtonDown(2), e.middle);
    EXPECT_EQ(input.quitRequested(), e.quit);
  }
  EXPECT_EQ(input.fingers().size(), 0u);
}

TEST(InputScriptTest, BadScriptsNameTheEvent) {
  struct Case {
    const char* text;
    // The path points at the wrong value itself, as /events/0/phase for "tap". Where a key is
    // missing or two keys clash there is no single value to blame, and it points at the event.
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {R"({"frames": -1})", "/frames", "expected a frame count of 0 or more, got -1"},
      {R"({"events": {}})", "/events", "expected a list of events, got an object"},
      {R"({"events": [{"finger": 0}]})", "/events/0",
       "expected an event {\"frame\": ..., and \"finger\", \"key\", \"mouse\", \"focus\" or \"quit\"}, got an object"},
      {R"({"events": [{"frame": 1, "finger": 0, "phase": "down", "x": 1}]})", "/events/0",
       "a finger going down or moving needs \"y\""},
      {R"({"events": [{"frame": 1, "finger": 0, "phase": "tap"}]})", "/events/0/phase",
       "expected \"down\", \"move\" or \"up\", got \"tap\""},
      {R"({"events": [{"frame": 1, "key": "F13"}]})", "/events/0/key",
       "expected a key name such as \"F1\", \"KeypadPlus\", \"LeftControl\" or \"J\", got \"F13\""},
      {R"({"events": [{"frame": 1, "key": "F1", "finger": 0}]})", "/events/0",
       "an event needs exactly one of \"finger\", \"key\", \"mouse\", \"focus\" and \"quit\""},
      {R"({"events": [{"frame": 1, "focus": true}]})", "/events/0/focus",
       "expected false (the window loses the focus), got true"},
      {R"({"events": [{"frame": 1, "mouse": 5}]})", "/events/0/mouse",
       "expected a mouse button 0 (left), 1 (right) or 2 (middle), got 5"},
      {R"({"events": [{"frame": 1, "key": "F1", "x": 3}]})", "/events/0/x",
       "unknown key 'x' of this event (its keys: frame, key, phase)"},
      {R"({"event": []})", "/event", "unknown key 'event' of this event (its keys: frames, events)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Script(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const Engine::LoadError& e) {
      EXPECT_EQ(e.file(), "input.json");
      EXPECT_EQ(e.jsonPath(), c.path);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST(InputScriptTest, EventsComeInFrameOrderWhateverTheFileOrder) {
  InputScript script = Script(R"({"events": [{"frame": 4, "mouse": 0}, {"frame": 1, "mouse": 1}]})");
  // Without a "frames" key the count is unset, which differs from a stated 0.
  EXPECT_FALSE(script.frames().has_value());
  Engine::Input input;
  int seen = 0;
  for (int frame = 0; frame < 6; ++frame) {
    input.BeginFrame();
    script.Apply(frame, input);
    // A click counts just in the frame it was written for, so a total of 2 means that both arrived
    // on time although frame 4 stands first in the list.
    seen += (input.GetMouseButtonDown(1) && frame == 1) + (input.GetMouseButtonDown(0) && frame == 4);
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace
