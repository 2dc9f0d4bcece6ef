// The level designers' command-line tool; see LevelTool.h for its commands.
#include <iostream>

#include "apps/teleport-tool/LevelTool.h"

int main(int argc, char** argv) {
  return Tool::LevelTool(std::cout, std::cerr).Run(argc, argv);
}
