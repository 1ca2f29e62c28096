#pragma once
// The decorative model of the front form's three-dimensional view, without
// OpenGL: two castellated beams of fixed proportions (a plain one with
// hexagonal openings and one raised by plates between its post halves) as
// lists of quadrilaterals and seam lines with their colours, and the
// camera that circles the vertical axis.
#include <array>
#include <vector>

namespace cellbeam {

struct TVec3 {
  double X = 0, Y = 0, Z = 0;
  friend bool operator==(const TVec3&, const TVec3&) = default;
};

struct TGlColour {
  float R = 0, G = 0, B = 0, A = 1;
  friend bool operator==(const TGlColour&, const TGlColour&) = default;
};

struct TGlQuad {
  std::array<TVec3, 4> Corners;
  TVec3 Normal;  // a unit vector along a coordinate axis
  TGlColour Colour;
};

struct TGlLine {
  TVec3 From, To;
  TGlColour Colour;
};

// One beam in model units: x across the flanges, y up, z along the beam
// (-300..300); the quadrilaterals in drawing order, then the lines.
struct TBeamModel {
  std::vector<TGlQuad> Quads;
  std::vector<TGlLine> Lines;
};

inline constexpr TGlColour kEndFaceColour{0, 0.5f, 0.5f, 1};

// The plain beam 70 deep, seams at y = 0.
TBeamModel PlainBeamModel();
// The beam raised to 90 by plates between its post halves, seams at ±10.
TBeamModel RaisedBeamModel();

// The camera: distance, elevation and azimuth (degrees) about the target.
struct TOrbitCamera {
  double Distance = 800;
  double Elevation = -15;
  double Azimuth = 45;
  TVec3 Target;

  // (d cos e sin a, d sin e, d cos e cos a): below the models, circling the
  // vertical axis as the azimuth turns.
  TVec3 Eye() const;
  // One timer tick: half a degree on, back by 360 past a full turn.
  void Tick();
};

// The view's projection: a height of 0 is taken as 1. The far plane sits
// at 1e5 model units, well past the models, so the depth buffer keeps its
// precision.
struct TViewProjection {
  int Width = 1, Height = 1;
  double Aspect = 1;
  static constexpr double kFieldOfView = 35;
  static constexpr double kNear = 1;
  static constexpr double kFar = 1e5;
};
TViewProjection ProjectionFor(int width, int height);

// The front form's background, red 218, green 242, blue 254.
inline constexpr TGlColour kViewBackground{218 / 255.0f, 242 / 255.0f, 254 / 255.0f, 1};

}  // namespace cellbeam
