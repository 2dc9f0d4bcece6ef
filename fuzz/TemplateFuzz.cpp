// Object templates: load or a named error; what loads writes back and loads again the same.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the template", [](const char* path) {
    const Fuzz::Sandbox& box = Fuzz::Sandbox::Get();
    Engine::AssetDatabase db(box.content(), box.project().layers);
    return Engine::ObjectWriter(db.types()).WriteTemplate(db.LoadTemplate(path), db.layers(), &db);
  });
}
