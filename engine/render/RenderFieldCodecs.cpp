/*
 * Stores a shared mesh by name, or as null for none. A value that is neither null nor a known name
 * is reported to the context and leaves the mesh already held unchanged.
 */
#include "engine/render/RenderFieldCodecs.h"

namespace Engine {

void FieldCodec<std::shared_ptr<const Mesh>>::Read(const Json& value, std::shared_ptr<const Mesh>& out,
                                                   ReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  if (value.is_string()) {
    if (auto mesh = Mesh::Builtin(value.get_ref<const std::string&>())) {
      out = std::move(mesh);
      return;
    }
  }
  context.Expected("null or a built-in mesh: one of Cube, Sphere, Plane, Cylinder, Quad", value);
}

Json FieldCodec<std::shared_ptr<const Mesh>>::Write(const std::shared_ptr<const Mesh>& value, const WriteContext&) {
  if (value == nullptr) {
    return nullptr;
  }
  return value->name();
}

}  // namespace Engine
