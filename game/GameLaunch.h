#pragma once
#include "engine/app/FrameLoop.h"
#include "engine/app/RunnerOptions.h"

namespace Ostwick {

// What every run of the game does before its first scene, as a fresh launch would: the level manager and the
// social SDK start from nothing, and a scene chosen on the command line stays the scene the run opens (the stored
// level is restored only when the game starts normally).
Engine::FrameLoop::Setup LaunchSetup(const Engine::RunnerOptions& options);

}  // namespace Ostwick
