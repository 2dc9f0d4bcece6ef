#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

template <class T>
class Fields;

// Draws a mesh at its node with a list of materials. The built-in meshes have one part, drawn with the first
// material; further slots draw the same mesh again (an outline or a second look over the first).
class MeshRenderer : public Behaviour {
 public:
  std::shared_ptr<const Mesh> mesh;
  // Shared with every renderer that holds the same material; change a slot's entry to change the look of this one.
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  // The first slot's material, or none.
  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
  void SetSharedMaterial(std::shared_ptr<Material> m);

  // This renderer's own copy of its first material, made the first time it is asked for (and again whenever the
  // slot has been given another material since), so that changing it changes this object only. A renderer without
  // materials gets a white one.
  Material& material();

  // Shorthand for material().SetColor("_Color", ...).
  void SetColor(ColorRGBA color) { material().color = color; }

  static void Describe(Fields<MeshRenderer>& f);
  void CopyFieldsFrom(const Component& original) override;
  ~MeshRenderer() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class MeshRendererList;
  static constexpr std::uint32_t NotListed = UINT32_MAX;

  std::shared_ptr<Material> _instance;
  std::uint32_t _listIndex = NotListed;  // its slot in the list of enabled renderers
};

}  // namespace Engine
