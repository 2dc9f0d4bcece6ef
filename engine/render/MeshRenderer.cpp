/*
 * Lists a renderer for drawing while it is enabled, and manages the materials it draws with.
 * Disabling, destroying and destructing may follow one another, since Remove ignores a renderer
 * already off the list. Slots share their materials until material() puts a private clone in the
 * first one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshRendererList.h"
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

MeshRenderer::~MeshRenderer() {
  MeshRendererList::Remove(*this);
}
void MeshRenderer::OnEnable() {
  MeshRendererList::Add(*this);
}
void MeshRenderer::OnDisable() {
  MeshRendererList::Remove(*this);
}
void MeshRenderer::OnDestroy() {
  MeshRendererList::Remove(*this);
}

void MeshRenderer::Describe(Fields<MeshRenderer>& f) {
  f.Add("mesh", &MeshRenderer::mesh)
      .Add("materials", &MeshRenderer::materials)
      .Add("castShadows", &MeshRenderer::castShadows)
      .Add("receiveShadows", &MeshRenderer::receiveShadows);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials.front() = std::move(m);
  }
}

Material& MeshRenderer::material() {
  if (materials.empty() || materials.front() == nullptr) {
    SetSharedMaterial(std::make_shared<Material>());
  }
  // A second call finds the clone still in the slot and returns it; a slot given another material
  // since is cloned afresh.
  if (materials.front() != _instance) {
    _instance = materials.front()->Clone();
    materials.front() = _instance;
  }
  return *_instance;
}

// _instance is not copied: the copy's slot holds the original's clone, so its first material()
// call clones again and leaves the original's look alone.
void MeshRenderer::CopyFieldsFrom(const Component& original) {
  Behaviour::CopyFieldsFrom(original);
  if (const auto* o = dynamic_cast<const MeshRenderer*>(&original)) {
    mesh = o->mesh;
    materials = o->materials;
    castShadows = o->castShadows;
    receiveShadows = o->receiveShadows;
  }
}

}  // namespace Engine
