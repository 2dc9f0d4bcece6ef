// Input scripts: load or a named error; what loads writes back and loads again the same.
#include "engine/app/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the input script", [](const char* path) {
    return Engine::InputScript::Load(Fuzz::Sandbox::Get().content() / path, path).ToJson();
  });
}
