// The scene list: load or a named error; what loads writes back and loads again the same.
#include "engine/app/SceneList.h"
#include "engine/assets/AssetDatabase.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the scene list", [](const char* path) {
    const Fuzz::Sandbox& box = Fuzz::Sandbox::Get();
    Engine::AssetDatabase db(box.content(), box.project().layers);
    return Engine::Json{{"scenes", Engine::SceneList::ReadList(db, path)}};
  });
}
