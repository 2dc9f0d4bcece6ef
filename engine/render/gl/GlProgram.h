#pragma once
#include <string>

namespace Engine {

// A linked vertex + fragment program. Compile and link errors throw Error with the driver's log and the program's
// name. Needs a current OpenGL context for its whole life.
class GlProgram {
 public:
  GlProgram(std::string name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  // -1 for a uniform the program does not use (setting it is then a no-op, as OpenGL defines).
  int Uniform(const char* name) const;
  unsigned id() const { return _id; }

 private:
  std::string _name;
  unsigned _id = 0;
};

}  // namespace Engine
