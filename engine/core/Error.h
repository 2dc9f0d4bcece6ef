#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// The one error type the engine raises. Phase calls and event raises let it propagate to the scheduler, which logs
// it and goes on with the next call: an error ends the operation that raised it, never the frame.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Dereferencing a handle whose object is gone (or was never set).
class NullReferenceError : public Error {
 public:
  using Error::Error;
};

}  // namespace Engine
