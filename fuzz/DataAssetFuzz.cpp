// Data assets (the level data among them): load or a named error; what loads writes back and loads again the same.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the data asset", [](const char* path) {
    const Fuzz::Sandbox& box = Fuzz::Sandbox::Get();
    Engine::AssetDatabase db(box.content(), box.project().layers);
    return Engine::ObjectWriter(db.types()).WriteDataAsset(db.LoadAsset(path), db.layers(), &db);
  });
}
