#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// An authored data asset: tuning values shared by components, loaded from a file.
class DataAsset : public Object {
 public:
  DataAsset() = default;
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  std::string TraceName() const { return _name; }

 private:
  std::string _name;
};

}  // namespace Engine
