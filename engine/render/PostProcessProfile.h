#pragma once

namespace Engine {

template <class T>
class Fields;

// Colour fringes that grow toward the screen edges.
struct ChromaticAberration {
  bool enabled = true;
  // 0: none; 1: strong fringes at the edges.
  float intensity = 0.0f;

  static void Describe(Fields<ChromaticAberration>& f);
};

// Blur along the motion of the picture between two frames (the camera's own movement).
struct MotionBlur {
  bool enabled = true;
  // The part of a frame's motion that is smeared, as a film camera's shutter angle: 360 smears all of it.
  float shutterAngle = 270.0f;
  // Samples along the motion of each pixel; more is smoother and slower.
  int sampleCount = 10;

  static void Describe(Fields<MotionBlur>& f);
};

// The screen effects a volume applies, authored with the volume.
struct PostProcessProfile {
  ChromaticAberration chromaticAberration;
  MotionBlur motionBlur;

  static void Describe(Fields<PostProcessProfile>& f);
};

}  // namespace Engine
