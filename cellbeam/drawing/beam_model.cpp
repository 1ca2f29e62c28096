#include "cellbeam/drawing/beam_model.h"

#include <cmath>

namespace cellbeam {

namespace {

constexpr double kHalfLength = 300;
constexpr double kHalfFlange = 10;
constexpr double kFlangeThickness = 1.6;
constexpr double kHalfWeb = 0.51;
constexpr int kSegments = 10;
constexpr double kSegment = 60;
constexpr std::array<double, 8> kStations{237, 174, 111, 48, -15, -78, -141, -204};

struct TBeamShape {
  double H = 70;
  double Y = 20;   // where a post meets the tee
  double Y0 = 0;   // the post's narrow side
  bool Plates = false;
  TGlColour Face;
  TGlColour Seam;
};

class TBuilder {
 public:
  TBuilder(TBeamModel& model) : m_(model) {}

  // A rectangle in the plane x = const (y and z ranges).
  void SideX(double x, double y1, double y2, double z1, double z2, double nx, const TGlColour& c) {
    Quad({{{x, y1, z1}, {x, y1, z2}, {x, y2, z2}, {x, y2, z1}}}, {nx, 0, 0}, c);
  }
  void SideY(double y, double x1, double x2, double z1, double z2, double ny, const TGlColour& c) {
    Quad({{{x1, y, z1}, {x2, y, z1}, {x2, y, z2}, {x1, y, z2}}}, {0, ny, 0}, c);
  }
  void SideZ(double z, double x1, double x2, double y1, double y2, double nz, const TGlColour& c) {
    Quad({{{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}}}, {0, 0, nz}, c);
  }
  // A web-post half on the face x: from level ya (z a1..a2) to level yb (z b1..b2).
  void Post(double x, double ya, double a1, double a2, double yb, double b1, double b2, const TGlColour& c) {
    Quad({{{x, ya, a1}, {x, ya, a2}, {x, yb, b2}, {x, yb, b1}}}, {x > 0 ? 1.0 : -1.0, 0, 0}, c);
  }
  void Line(const TVec3& a, const TVec3& b, const TGlColour& c) { m_.Lines.push_back({a, b, c}); }

 private:
  void Quad(const std::array<TVec3, 4>& corners, const TVec3& normal, const TGlColour& c) {
    m_.Quads.push_back({corners, normal, c});
  }
  TBeamModel& m_;
};

TBeamModel BuildBeam(const TBeamShape& s) {
  TBeamModel model;
  TBuilder b(model);
  const double top = s.H / 2, inner = s.H / 2 - kFlangeThickness;
  // The end faces: both flanges and the web of the I.
  for (const double z : {kHalfLength, -kHalfLength}) {
    const double nz = z > 0 ? 1 : -1;
    b.SideZ(z, -kHalfFlange, kHalfFlange, inner, top, nz, kEndFaceColour);
    b.SideZ(z, -kHalfFlange, kHalfFlange, -top, -inner, nz, kEndFaceColour);
    b.SideZ(z, -kHalfWeb, kHalfWeb, -top, top, nz, kEndFaceColour);
  }
  // The flanges over the whole length: outer and inner face, two edges.
  for (const double sign : {1.0, -1.0}) {
    b.SideY(sign * top, -kHalfFlange, kHalfFlange, -kHalfLength, kHalfLength, sign, s.Face);
    b.SideY(sign * inner, -kHalfFlange, kHalfFlange, -kHalfLength, kHalfLength, -sign, s.Face);
    const double y1 = std::min(sign * top, sign * inner), y2 = std::max(sign * top, sign * inner);
    b.SideX(kHalfFlange, y1, y2, -kHalfLength, kHalfLength, 1, s.Face);
    b.SideX(-kHalfFlange, y1, y2, -kHalfLength, kHalfLength, -1, s.Face);
  }
  // The solid web of the tees on both faces, in segments.
  for (int i = 1; i <= kSegments; ++i) {
    const double z1 = kHalfLength - kSegment * (i - 1), z2 = kHalfLength - kSegment * i;
    for (const double x : {kHalfWeb, -kHalfWeb}) {
      const double nx = x > 0 ? 1 : -1;
      b.SideX(x, s.Y, top, z2, z1, nx, s.Face);
      b.SideX(x, -top, -s.Y, z2, z1, nx, s.Face);
    }
  }
  // The web posts and the two end webs, above the mid plane and mirrored.
  for (const double x : {kHalfWeb, -kHalfWeb}) {
    for (const double sign : {1.0, -1.0}) {
      b.Post(x, sign * s.Y, kHalfLength - 42, kHalfLength, sign * s.Y0, kHalfLength - 31.5, kHalfLength, s.Face);
      for (const double v : kStations)
        b.Post(x, sign * s.Y, v - 42, v, sign * s.Y0, v - 31.5, v - 10.5, s.Face);
      b.Post(x, sign * s.Y, -kHalfLength, -267, sign * s.Y0, -kHalfLength, -277.5, s.Face);
    }
  }
  // The plates between the post halves.
  if (s.Plates) {
    for (const double x : {kHalfWeb, -kHalfWeb}) {
      const double nx = x > 0 ? 1 : -1;
      b.SideX(x, -s.Y0, s.Y0, kHalfLength - 31.5, kHalfLength, nx, s.Face);
      for (const double v : kStations) b.SideX(x, -s.Y0, s.Y0, v - 31.5, v - 10.5, nx, s.Face);
      b.SideX(x, -s.Y0, s.Y0, -kHalfLength, -277.5, nx, s.Face);
    }
  }
  // The seams over the narrow sides of the posts and end webs.
  std::vector<double> levels{s.Y0};
  if (s.Plates) levels = {s.Y0, -s.Y0};
  for (const double x : {kHalfWeb, -kHalfWeb}) {
    for (const double y : levels) {
      b.Line({x, y, kHalfLength}, {x, y, kHalfLength - 31.5}, s.Seam);
      for (const double v : kStations) b.Line({x, y, v - 10.5}, {x, y, v - 31.5}, s.Seam);
      b.Line({x, y, -277.5}, {x, y, -kHalfLength}, s.Seam);
    }
  }
  return model;
}

}  // namespace

TBeamModel PlainBeamModel() {
  return BuildBeam({.H = 70, .Y = 20, .Y0 = 0, .Plates = false, .Face = {0.4f, 0.4f, 0.4f, 1},
                    .Seam = {0.3f, 0.3f, 0.3f, 1}});
}

TBeamModel RaisedBeamModel() {
  return BuildBeam({.H = 90, .Y = 30, .Y0 = 10, .Plates = true, .Face = {0.45f, 0.45f, 0.45f, 1},
                    .Seam = {0.35f, 0.35f, 0.35f, 1}});
}

TVec3 TOrbitCamera::Eye() const {
  const double e = Elevation * M_PI / 180, a = Azimuth * M_PI / 180;
  return {Distance * std::cos(e) * std::sin(a), Distance * std::sin(e), Distance * std::cos(e) * std::cos(a)};
}

void TOrbitCamera::Tick() {
  Azimuth += 0.5;
  if (Azimuth > 360) Azimuth -= 360;
}

TViewProjection ProjectionFor(int width, int height) {
  TViewProjection p;
  p.Width = width;
  p.Height = height <= 0 ? 1 : height;
  p.Aspect = static_cast<double>(p.Width) / p.Height;
  return p;
}

}  // namespace cellbeam
