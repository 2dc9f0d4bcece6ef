#pragma once

namespace Engine {

class TypeRegistry;

// Registers the renderer's components under their class names, so that scene files can name them.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
