/*
 * Gives access to a material's two colours by property name and copies materials. HasProperty,
 * SetColor and GetColor recognise the same two names, so a further colour property has to be added
 * to all three. Clone builds on CopyFrom.
 */
#include "engine/render/Material.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

namespace Engine {

void Material::Describe(Fields<Material>& f) {
  f.Add("color", &Material::color)
      .Add("emissionColor", &Material::emissionColor)
      .Add("lit", &Material::lit)
      .Add("transparent", &Material::transparent)
      .Add("enableInstancing", &Material::enableInstancing);
}

bool Material::HasProperty(std::string_view property) const {
  return property == ColorProperty || property == EmissionColorProperty;
}

void Material::SetColor(std::string_view property, ColorRGBA value) {
  if (property == ColorProperty) {
    color = value;
  } else if (property == EmissionColorProperty) {
    emissionColor = value;
  } else {
    Log::Error("Material '{}' has no colour property '{}'", name(), property);
  }
}

ColorRGBA Material::GetColor(std::string_view property) const {
  if (property == ColorProperty) {
    return color;
  }
  if (property == EmissionColorProperty) {
    return emissionColor;
  }
  Log::Error("Material '{}' has no colour property '{}'", name(), property);
  return ColorRGBA::Black();
}

// Leaves the name alone, so a material overwritten this way keeps its own identity in log
// messages.
void Material::CopyFrom(const Material& other) {
  color = other.color;
  emissionColor = other.emissionColor;
  lit = other.lit;
  transparent = other.transparent;
  enableInstancing = other.enableInstancing;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>();
  copy->CopyFrom(*this);
  // Cloning 'Rock' gives 'Rock (Instance)'; cloning that copy appends the suffix once more.
  copy->SetName(name() + " (Instance)");
  return copy;
}

}  // namespace Engine
