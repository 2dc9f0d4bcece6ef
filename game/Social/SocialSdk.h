#pragma once
#include <functional>

namespace Ostwick::Social {

// The social network's SDK as the game calls it: is it initialised, initialise it (with a completion callback),
// report the app's activation. This machine has no such SDK, so this layer stands in for it: it initialises at
// once, reports one activation per launch and, instead of sending anything, writes what it would send to the log
// and as a JSON line to "social-events.jsonl" in the data folder.
class SocialSdk {
 public:
  SocialSdk() = delete;

  using InitDelegate = std::function<void()>;

  static constexpr const char* EventsFile = "social-events.jsonl";
  static constexpr const char* ActivateAppEvent = "fb_mobile_activate_app";

  static bool IsInitialized() { return _initialized; }
  // Calls `onInitComplete` once the attempt is over, whether or not it succeeded.
  static void Init(const InitDelegate& onInitComplete);
  static void ActivateApp();

  // A new launch of the game (the runner starts one per run): not initialised, nothing reported.
  static void BeginLaunch();
  // Whether the platform offers the SDK at all; when it does not, initialising fails.
  static void SetAvailable(bool available) { _available = available; }
  static int activationsReported() { return _activations; }

 private:
  static inline bool _initialized = false;
  static inline bool _available = true;
  static inline int _activations = 0;
};

}  // namespace Ostwick::Social
