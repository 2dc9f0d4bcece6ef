#pragma once
#include <cstdint>

#include "engine/input/Key.h"

namespace Engine {

// The engine key of an SDL key code (layout aware, so "J" is the key that types J); Key::None for keys the engine
// does not name.
Key KeyFromSdlKeycode(std::int32_t keycode);

}  // namespace Engine
