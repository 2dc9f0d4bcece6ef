#pragma once

namespace Ostwick::Collectables::Interfaces {

// Something the player's body collects by touching it.
class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual void Collect() = 0;
};

}  // namespace Ostwick::Collectables::Interfaces
