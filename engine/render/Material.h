#pragma once
#include <memory>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/math/ColorRGBA.h"

namespace Engine {

template <class T>
class Fields;

// How a surface looks. Colours are display colours (what an unlit surface shows); lighting converts them to linear
// light and back. Materials of the same kind share one instanced draw whatever their colours, so giving every debris
// cube its own material copy costs nothing in draw calls.
class Material : public DataAsset {
 public:
  // The colour property every renderer understands, by its authored name.
  static constexpr std::string_view ColorProperty = "_Color";
  static constexpr std::string_view EmissionColorProperty = "_EmissionColor";

  ColorRGBA color = ColorRGBA::White();
  // Added on top of the lit colour; black for none.
  ColorRGBA emissionColor = ColorRGBA::Black();
  // Lit surfaces take the light, shadows and ambient; unlit ones show their colour as it is.
  bool lit = true;
  // Transparent surfaces blend by the colour's alpha and are drawn after the opaque ones, farthest first.
  bool transparent = false;
  // Off: every renderer of this material gets a draw call of its own.
  bool enableInstancing = true;

  Material() = default;
  explicit Material(ColorRGBA c, bool isLit = true) : color(c), lit(isLit) {}

  // Unknown property names are logged as errors (naming the material and the property) and ignored.
  void SetColor(std::string_view property, ColorRGBA value);
  ColorRGBA GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  std::shared_ptr<Material> Clone() const;
  void CopyFrom(const Material& other);

  static void Describe(Fields<Material>& f);
};

}  // namespace Engine
