#pragma once

namespace Engine {

class TypeRegistry;

// Registers the UI's components under their class names, so that scene files can name them.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
