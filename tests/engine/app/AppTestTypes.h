/*
 * Supplies three behaviours that scene files of the app tests can name, and the function that
 * registers them. Recorder and Switcher append to one static log, so phases and scene requests can
 * be compared as a single sequence. Pulse turns the frame count and the random source into events
 * and state that show up in a run's trace and dump.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/app/SceneList.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace AppTests {

// Writes its phases as "<tag>.<Phase>" into one shared list.
class Recorder : public Engine::Behaviour {
 public:
  std::string tag;
  bool frames = false;
  // Shared by all recorders and kept for the life of the process, so entries stay until a test
  // clears them.
  static inline std::vector<std::string> log;
  static void Describe(Engine::Fields<Recorder>& f) { f.Add("tag", &Recorder::tag).Add("frames", &Recorder::frames); }

 protected:
  void OnCreate() override { log.push_back(tag + ".OnCreate"); }
  void OnStart() override { log.push_back(tag + ".OnStart"); }
  void OnFrame() override {
    if (frames) {
      log.push_back(tag + ".OnFrame");
    }
  }
  void OnDestroy() override { log.push_back(tag + ".OnDestroy"); }
};

// Asks the scene list for `scene` in frame `atFrame` (1 is the first frame).
class Switcher : public Engine::Behaviour {
 public:
  int atFrame = 1;
  int scene = 0;
  static void Describe(Engine::Fields<Switcher>& f) {
    f.Add("atFrame", &Switcher::atFrame).Add("scene", &Switcher::scene);
  }

 protected:
  void OnFrame() override {
    // Testing for equality makes the request once. With atFrame 30 it falls in the frame that the
    // trace, counting from 0, calls 29.
    if (clock().frameCount() == atFrame) {
      Recorder::log.push_back("LoadScene(" + std::to_string(scene) + ")");
      Engine::SceneList::Of(RequireRuntime())->LoadScene(scene);
    }
  }
};

// Raises OnPulse every `every` frames with a random number; keeps the last one as state.
class Pulse : public Engine::Behaviour {
 public:
  using PulseHandler = Engine::Delegate<void(int, float)>;
  Engine::Event<PulseHandler, Pulse> OnPulse{this, "OnPulse"};
  int every = 10;
  float last = 0;
  static void Describe(Engine::Fields<Pulse>& f) { f.Add("every", &Pulse::every).State("last", &Pulse::last); }

 protected:
  void OnFrame() override {
    const auto frame = static_cast<int>(clock().frameCount());
    // The test for a positive value comes first, so 0 never reaches the remainder. With 10 the
    // event is raised in frames 10, 20, 30 and so on.
    if (every > 0 && frame % every == 0) {
      last = Engine::Random::Of(*this).Range(0.0f, 1.0f);
      OnPulse.Raise(frame, last);
    }
  }
};

// Call this before loading a scene that uses these type names.
inline void RegisterAppTestTypes() {
  auto& r = Engine::TypeRegistry::Shared();
  r.AddComponent<Recorder>("Recorder");
  r.AddComponent<Switcher>("Switcher");
  r.AddComponent<Pulse>("Pulse");
}

}  // namespace AppTests
