// Scene files: load or a named error; what loads writes back and loads again the same.
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::RoundTrip(data, size, "the scene", [](const char* path) {
    const Fuzz::Sandbox& box = Fuzz::Sandbox::Get();
    // Built anew in each call, so the second load of a round trip does not reuse the first one's
    // database.
    Engine::AssetDatabase db(box.content(), box.project().layers);
    Engine::SceneLoader loader(db);
    const auto scene = loader.Prepare(path);
    std::vector<const Engine::SceneObject*> roots;
    // The children of the scene's root are written as the roots, not the root itself. The list
    // holds plain pointers into the scene, so `scene` must outlive WriteScene.
    for (const Engine::SceneNode* child : scene->root().node().children()) {
      roots.push_back(&child->sceneObject());
    }
    return Engine::ObjectWriter(db.types()).WriteScene(roots, db.layers(), &db);
  });
}
