#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace Engine::PrimitiveMeshes {

// Builders behind Mesh's built-in shapes; each call makes a new mesh.
std::shared_ptr<Mesh> MakeCube();
std::shared_ptr<Mesh> MakeSphere(int segments, int rings);
std::shared_ptr<Mesh> MakePlane();
std::shared_ptr<Mesh> MakeCylinder(int segments);
std::shared_ptr<Mesh> MakeQuad();

}  // namespace Engine::PrimitiveMeshes
