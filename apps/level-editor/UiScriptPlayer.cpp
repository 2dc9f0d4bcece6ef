/*
 * Plays the script as a small state machine that a Feed call moves on by at most one step. _next
 * picks the step, _phase tells how far a step of several frames has come, and _waited counts the
 * frames in which its condition was not met; Advance resets the last two. Input goes straight into
 * ImGuiIO, while a quit or a screenshot is handed back to the caller. A step that outlasts the
 * patience sets _failure, after which Feed does nothing.
 */
#include "apps/level-editor/UiScriptPlayer.h"

#include <imgui.h>

#include "apps/level-editor/WidgetProbe.h"

namespace Editor {
namespace {

void ReleaseKeys(ImGuiIO& io) {
  for (bool& down : io.KeysDown) {
    down = false;
  }
  io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
}

std::string Describe(const UiScript::Step& step) {
  using Kind = UiScript::Step::Kind;
  switch (step.kind) {
    case Kind::Click:
      return "click \"" + step.target + "\"";
    case Kind::Hover:
      return "hover \"" + step.target + "\"";
    case Kind::Expect:
      return "expect \"" + step.target + "\"";
    case Kind::Absent:
      return "absent \"" + step.target + "\"";
    case Kind::Key:
      return "key " + step.key.Label();
    case Kind::Type:
      return "type \"" + step.target + "\"";
    case Kind::Wait:
      return "wait " + std::to_string(step.frames);
    case Kind::Screenshot:
      return "screenshot " + step.target;
    case Kind::Quit:
      return "quit";
  }
  return "step";
}

}  // namespace

void UiScriptPlayer::Advance() {
  ++_next;
  _phase = 0;
  _waited = 0;
}

void UiScriptPlayer::Fail(const std::string& why) {
  // _next must still point at the failed step, so this cannot follow an Advance. It counts from 0,
  // as the /steps/3 paths in load errors do.
  _failure = "step " + std::to_string(_next) + " (" + Describe(_script.steps()[_next]) + "): " + why;
}

UiScriptPlayer::Requests UiScriptPlayer::Feed(ImGuiIO& io, const WidgetProbe& probe) {
  Requests requests;
  if (finished()) {
    return requests;
  }
  using Kind = UiScript::Step::Kind;
  const UiScript::Step& step = _script.steps()[_next];
  const auto waitedTooLong = [&](const char* what = "no widget of that name was on screen") {
    // With a patience of 120, the first 120 misses are let pass and the 121st fails the step.
    if (++_waited > _script.patience()) {
      Fail(std::string(what) + " within " + std::to_string(_script.patience()) + " frames");
      return true;
    }
    return false;
  };
  switch (step.kind) {
    case Kind::Click:
      if (_phase == 0) {
        const auto center = probe.CenterOf(step.target);
        // The button is kept up while the widget is awaited, so that the press in phase 1 is a
        // fresh one.
        io.MouseDown[0] = false;
        if (!center) {
          waitedTooLong();
          break;
        }
        _mouse = *center;
        io.MousePos = _mouse;
        _phase = 1;
      } else if (_phase == 1) {
        // The position is written again in each phase, because the platform's input may have moved
        // the mouse since. The centre found in phase 0 is kept even if the widget moves.
        io.MousePos = _mouse;
        io.MouseDown[0] = true;
        _phase = 2;
      } else {
        io.MousePos = _mouse;
        io.MouseDown[0] = false;
        Advance();
      }
      break;
    case Kind::Hover:
      if (const auto center = probe.CenterOf(step.target)) {
        _mouse = *center;
        io.MousePos = _mouse;
        Advance();
      } else {
        waitedTooLong();
      }
      break;
    case Kind::Key:
      if (_phase == 0) {
        io.KeyCtrl = step.key.ctrl;
        io.KeyShift = step.key.shift;
        io.KeyAlt = step.key.alt;
        io.KeysDown[step.key.scancode] = true;
        _phase = 1;
      } else {
        ReleaseKeys(io);
        Advance();
      }
      break;
    case Kind::Type:
      io.AddInputCharactersUTF8(step.target.c_str());
      Advance();
      break;
    case Kind::Wait:
      // With frames at 10, the calls with _phase 0 to 9 only count and the eleventh moves on; a
      // wait of 0 still uses up one call.
      if (_phase++ >= step.frames) {
        Advance();
      }
      break;
    case Kind::Expect:
      if (probe.Seen(step.target)) {
        Advance();
      } else {
        waitedTooLong();
      }
      break;
    case Kind::Absent:
      if (!probe.Seen(step.target)) {
        Advance();
      } else {
        waitedTooLong("the widget stayed on screen");
      }
      break;
    case Kind::Screenshot:
      requests.screenshot = step.target;
      Advance();
      break;
    case Kind::Quit:
      requests.quit = true;
      Advance();
      break;
  }
  return requests;
}

}  // namespace Editor
