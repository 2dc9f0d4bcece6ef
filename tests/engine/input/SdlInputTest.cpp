/*
 * Feeds hand-made SDL events through SdlInput::Handle into an Input and checks the fingers,
 * buttons and keys that come out. A test calls Frame to begin a frame and then Feed for the events
 * that arrive in it, which is how a press or a lift is told from a held state. Touches and the
 * left mouse button end in one finger list, with positions in pixels from the bottom left, unless
 * a claimer takes the finger as it lands.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace {

using namespace Engine;

// A window of 540x960 points drawn at 1080x1920 pixels: a high-DPI phone.
class SdlInputFixture : public ::testing::Test {
 protected:
  // Pixels are twice the points on both axes. Mouse events arrive in points and are scaled by 2,
  // touches arrive as fractions and are scaled by the pixel size.
  void SetUp() override { sdl.SetWindowMetrics(540, 960, 1080, 1920); }

  void Feed(const SDL_Event& e) { sdl.Handle(e, input); }
  // Has to come before a frame's events: it turns the current state into the previous one and
  // drops the fingers that were lifted.
  void Frame() { input.BeginFrame(); }

  static SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of the SDL_Event union, so the position must
    // go into the one that matches the type. A motion event ignores the button argument.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }

  SdlInput sdl;
  Input input;
};

TEST_F(SdlInputFixture, FingerDownMoveUpOverConsecutiveFrames) {
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
  ASSERT_EQ(input.fingers().size(), 1u);
  const Finger f = input.fingers()[0];
  EXPECT_TRUE(f.wentDown());
  // Normalised and top-down in SDL; pixels from the bottom left here.
  EXPECT_FLOAT_EQ(f.screenPosition.x, 270.0f);
  // Across, 0.25 * 1080 = 270; upwards, 1920 - 0.25 * 1920 = 1440.
  EXPECT_FLOAT_EQ(f.screenPosition.y, 1440.0f);

  Frame();
  Feed(Touch(SDL_FINGERMOTION, 3, 0.5f, 0.75f));
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_TRUE(input.fingers()[0].isDown && input.fingers()[0].wasDown);
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.x, 540.0f);
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.y, 480.0f);

  Frame();
  // A lifted finger stays in the list for the frame in which it goes up, so that the game can see
  // it, and leaves with the next Frame.
  Feed(Touch(SDL_FINGERUP, 3, 0.5f, 0.75f));
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_TRUE(input.fingers()[0].wentUp());

  Frame();
  EXPECT_TRUE(input.fingers().empty());
}

TEST_F(SdlInputFixture, TwoFingersKeepTheOrderTheyTouchedDownIn) {
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.x, 108.0f);
  // Read back instead of assumed, since the engine's id need not be SDL's. It must stay the same
  // when this finger moves up to index 0.
  const std::int64_t second = input.fingers()[1].id;
  Frame();
  Feed(Touch(SDL_FINGERUP, 1, 0.1f, 0.1f));
  Frame();
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_EQ(input.fingers()[0].id, second);
}

TEST_F(SdlInputFixture, SameSdlFingerDownAgainLiftsTheOldTouch) {
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Frame();
  // No finger-up came in between, so one SDL finger has two entries in this frame: the old touch
  // going up and the new one going down.
  Feed(Touch(SDL_FINGERDOWN, 1, 0.6f, 0.6f));
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_TRUE(input.fingers()[0].wentUp());
  EXPECT_TRUE(input.fingers()[1].wentDown());
}

TEST_F(SdlInputFixture, LeftMouseButtonIsAFingerInPixels) {
  Frame();
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.x, 200.0f);
  // 200 points are 400 pixels from the top, and 1920 - 400 = 1520.
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.y, 1520.0f);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  Frame();
  Feed(Mouse(SDL_MOUSEMOTION, 110, 210));
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.x, 220.0f);
  Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 210));
  EXPECT_TRUE(input.fingers()[0].wentUp());
  Frame();
  // Moving without the button held is no finger.
  Feed(Mouse(SDL_MOUSEMOTION, 300, 300));
  EXPECT_TRUE(input.fingers().empty());
}

TEST_F(SdlInputFixture, OtherMouseButtonsAreButtonsOnly) {
  Frame();
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_TRUE(input.fingers().empty());
  EXPECT_TRUE(input.GetMouseButtonDown(2));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  Frame();
  // The button is still held, but its press belongs to the previous frame.
  EXPECT_FALSE(input.GetMouseButtonDown(2));
}

TEST_F(SdlInputFixture, EmulatedCopiesAreNotCountedTwice) {
  // The hints turn both emulations off inside SDL. The events below are built by hand, so they
  // also show that Handle drops such copies by their device id.
  SdlInput::ConfigureHints();
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
  Frame();
  // A touch with the mouse events SDL would make of it.
  Feed(Touch(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  // Matches the real touch, as 270 of 540 points is 0.5, and is told apart only by
  // SDL_TOUCH_MOUSEID.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Feed(Mouse(SDL_MOUSEMOTION, 280, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  // A mouse press with the touch SDL would make of it.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Feed(Touch(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  // Five events, but two real presses: the touch and the mouse button.
  EXPECT_EQ(input.fingers().size(), 2u);
}

TEST_F(SdlInputFixture, FocusLossLiftsEveryFingerAndCloseQuits) {
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Frame();
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // The fingers are lifted, not removed, so the game sees them go up as after a normal release.
  ASSERT_EQ(input.fingers().size(), 2u);
  EXPECT_TRUE(input.fingers()[0].wentUp());
  EXPECT_TRUE(input.fingers()[1].wentUp());
  // The lifted fingers are forgotten: their late events change nothing.
  Feed(Touch(SDL_FINGERMOTION, 1, 0.4f, 0.4f));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 60, 60));
  Frame();
  EXPECT_TRUE(input.fingers().empty());

  EXPECT_FALSE(input.quitRequested());
  Feed(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(input.quitRequested());
  // A fresh Input, because the first one already wants to quit and could not show that SDL_QUIT
  // has the same effect.
  Input other;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  sdl.Handle(quit, other);
  EXPECT_TRUE(other.quitRequested());
}

TEST_F(SdlInputFixture, KeysGoDownOnceAndRepeatsAreIgnored) {
  Frame();
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_j));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_F12));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_KP_PLUS));
  EXPECT_TRUE(input.GetKeyDown(Key::J));
  EXPECT_TRUE(input.GetKeyDown(Key::F12));
  EXPECT_TRUE(input.GetKeyDown(Key::KeypadPlus));
  Frame();
  // The key is still held, so GetKey stays true, but a repeat does not count as a new press.
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_j, 1));
  EXPECT_FALSE(input.GetKeyDown(Key::J));
  EXPECT_TRUE(input.GetKey(Key::J));
  Feed(KeyEvent(SDL_KEYUP, SDLK_j));
  EXPECT_FALSE(input.GetKey(Key::J));
}

// Takes the fingers that land in the left half of the screen.
class LeftHalfClaimer : public IFingerClaimer {
 public:
  // Asked when a finger lands, with its position in pixels; 540 is half of the 1080 width. After
  // true, the finger's moves and its lift go to the two methods below and not to the finger list.
  bool ClaimFinger(std::int64_t id, Vec2 position) override {
    if (position.x >= 540) {
      return false;
    }
    events.push_back("down " + std::to_string(id));
    return true;
  }
  void ClaimedFingerMoved(std::int64_t id, Vec2) override { events.push_back("move " + std::to_string(id)); }
  // cancelled tells a lift forced by the loss of focus from a real one.
  void ClaimedFingerUp(std::int64_t id, bool cancelled) override {
    events.push_back((cancelled ? "cancel " : "up ") + std::to_string(id));
  }
  std::vector<std::string> events;
};

TEST_F(SdlInputFixture, ClaimedFingersStayOutOfTheFingerList) {
  LeftHalfClaimer claimer;
  input.SetFingerClaimer(&claimer);
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 1, 0.1f, 0.5f));  // claimed
  Feed(Touch(SDL_FINGERDOWN, 2, 0.9f, 0.5f));  // the game's
  ASSERT_EQ(input.fingers().size(), 1u);
  EXPECT_FLOAT_EQ(input.fingers()[0].screenPosition.x, 972.0f);
  Frame();
  // Sliding over to the game's half does not hand the finger over.
  Feed(Touch(SDL_FINGERMOTION, 1, 0.8f, 0.5f));
  Feed(Touch(SDL_FINGERUP, 1, 0.8f, 0.5f));
  // This is still the second finger. The first, now at 0.8 * 1080 = 864, stays with the claimer.
  EXPECT_EQ(input.fingers().size(), 1u);
  Frame();
  Feed(Touch(SDL_FINGERDOWN, 3, 0.2f, 0.5f));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // One motion was fed for the first finger but two moves are reported: the lift carries a
  // position too, which is passed on as a move before "up 1".
  EXPECT_EQ(claimer.events, (std::vector<std::string>{"down 1", "move 1", "move 1", "up 1", "down 3", "cancel 3"}));
  // The claimer is a local and dies before the fixture's input, so its pointer must not stay set.
  input.SetFingerClaimer(nullptr);
}

}  // namespace
