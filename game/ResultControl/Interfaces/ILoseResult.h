#pragma once

namespace Ostwick::ResultControl::Interfaces {

// The shape of a reaction to losing: what it does on the loss and what it undoes when the results are reset.
class ILoseResult {
 public:
  virtual ~ILoseResult() = default;
  virtual void LoseGame() = 0;
  virtual void ResetResult() = 0;
};

}  // namespace Ostwick::ResultControl::Interfaces
