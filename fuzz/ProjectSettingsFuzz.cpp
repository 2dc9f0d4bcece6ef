// The project settings: load or a named error; what loads writes back and loads again the same.
#include "engine/assets/ProjectSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the project settings", [](const char* path) {
    return Engine::ProjectSettings::Load(Fuzz::Sandbox::Get().content() / path, path).ToJson();
  });
}
