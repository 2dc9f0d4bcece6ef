#pragma once
#include "engine/math/LayerBits.h"

namespace Ostwick::Core::Utilities {

class LayerMaskUtils {
 public:
  // Bit (layer mod 32), so layer 33 tests bit 1.
  static constexpr bool Contains(Engine::LayerBits layerMask, int layer) { return layerMask.Contains(layer); }
};

}  // namespace Ostwick::Core::Utilities
