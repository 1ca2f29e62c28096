#pragma once
// The module kernel's small routines: comparing reals within a power-of-ten
// tolerance, rounding to decimals, byte swaps, and plane points, vectors and
// line intersections. Plain functions without state.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace designmodule {

// A model point: x and y, then two fields the drawing layer copies with the
// point and never reads.
struct TModelPoint {
  double X = 0;
  double Y = 0;
  std::int32_t Tag1 = 0;
  std::int32_t Tag2 = 0;
};

struct TIntPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TIntPoint&, const TIntPoint&) = default;
};

// A box in the order x_min, x_max, y_max, y_min.
struct TModelBox {
  double XMin = 0;
  double XMax = 0;
  double YMax = 0;
  double YMin = 0;
};

// -1, 0 or +1; 0 when |x| <= 10^-n.
int SignEps(std::int32_t n, double x);
// x rounded to a multiple of 10^-n, halves to even; n outside -37..37 throws.
double RoundDecimals(std::int32_t n, double x);
// " < ", " = " or " > " comparing a with b within 10^-|n|.
std::string RelationText(std::int32_t n, double a, double b);
// Swaps `count` bytes of the two blocks; a count outside 1..32768 throws.
void ExchangeBytes(void* block1, void* block2, std::size_t count);

// Direction of (dx, dy) in degrees, -180..180; 0 for a vector within 0.001 of zero.
double VectorAngleDeg(double dx, double dy);
double PointAngleDeg(const TModelPoint& p);
// Sets x and y and leaves the other fields alone.
void MakePoint2D(TModelPoint& p, double x, double y);
TIntPoint MakeIntPoint(std::int32_t x, std::int32_t y);
// The point's coordinates along and across the direction (dx, dy); a
// direction shorter than 0.001 leaves it unchanged.
void RotateToLocal(TModelPoint& p, double dx, double dy);
// A point of a bar's deflected line in the drawings, where the bar runs
// from −(Lx, Ly)/2 to (Lx, Ly)/2: `along` it from its middle and `across` it
// by the deflection, which is positive towards the side the positive shear
// is drawn on, so a sagging bar bends towards its moment diagram.
TModelPoint DeflectedPoint(double along, double across, double Lx, double Ly);
TModelPoint AddPoint2D(const TModelPoint& p, const TModelPoint& q);
TModelPoint SubPoint2D(const TModelPoint& p, const TModelPoint& q);
// Signed angle from u to v in radians, -pi..pi; pi/2 when either is zero.
double AngleBetweenVectors(const TModelPoint& u, const TModelPoint& v);
// A coordinate replaces a bound only when strictly beyond it.
void WidenBox2D(const TModelPoint& p, TModelBox& box);
// Points 0..lastIndex turned about the centre, counter-clockwise with y up.
void RotatePointRecords(std::span<TModelPoint> points, int lastIndex, const TModelPoint& centre, double angleRad);
void ShiftPointRecords(std::span<TModelPoint> points, int lastIndex, double dx, double dy);
// The code of the running system among the old desktop systems; 0 here.
int WindowsVersionCode();

// Intersections write only X and Y of the result; false means parallel or
// missed, and the result is then not meaningful. Zero tests use 0.001.
[[nodiscard]] bool IntersectLines(TModelPoint& result, const TModelPoint& p1, const TModelPoint& d1,
                                  const TModelPoint& p2, const TModelPoint& d2);
[[nodiscard]] bool IntersectRays(TModelPoint& result, const TModelPoint& p1, const TModelPoint& d1,
                                 const TModelPoint& p2, const TModelPoint& d2);
[[nodiscard]] bool IntersectSegmentRay(TModelPoint& result, const TModelPoint& a, const TModelPoint& b,
                                       const TModelPoint& p, const TModelPoint& d);
bool InRangeEps(double x, double a, double b);

}  // namespace designmodule
