#include "game/Social/SocialSdk.h"

#include <filesystem>
#include <fstream>

#include "engine/app/StoredSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Ostwick::Social {

void SocialSdk::Init(const InitDelegate& onInitComplete) {
  _initialized = _available;
  Engine::Log::Info("Social SDK: initialise ({})", _initialized ? "ready" : "not available");
  if (onInitComplete) {
    onInitComplete();
  }
}

// The activation is about the launch, so the later scenes of a launch report nothing more.
void SocialSdk::ActivateApp() {
  if (!_initialized || _activations > 0) {
    return;
  }
  ++_activations;
  Engine::Log::Info("Social SDK: {} (launch activation)", ActivateAppEvent);
  const Engine::StoredSettings* settings = Engine::StoredSettings::Of(Engine::Runtime::Running());
  if (settings == nullptr) {
    return;
  }
  // Beside the stored settings, in the player's data folder.
  const std::filesystem::path folder = settings->file().parent_path();
  const std::filesystem::path file = folder / EventsFile;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(file, std::ios::app);
  out << R"({"event": ")" << ActivateAppEvent << "\"}\n";
  if (!out.flush()) {
    Engine::Log::Error("Social SDK: could not write {}", file.string());
  }
}

void SocialSdk::BeginLaunch() {
  _initialized = false;
  _activations = 0;
}

}  // namespace Ostwick::Social
