#pragma once
// The structure generators: arches, frames and trusses built from a few
// parameters into the model tables, replacing the structure there. A run
// keeps the loads and supports of the structure it replaces when the new
// one has as many nodes and bars, and drops them with a warning otherwise.
// The dialogs (geometry/ui/generator_dialogs.h) read the values, make their
// checks and call the Generate functions below.
#include <array>
#include <cstdint>
#include <string>

#include "framecalc/geometry/generator_records.h"

namespace framecalc::geometry {

// Texts of the generators.
inline constexpr std::uint16_t kTextGenerationCaption = 187;  // "Generacja układu"
inline constexpr std::uint16_t kTextBadRise = 188;            // the rise of an arch is refused
inline constexpr std::uint16_t kTextBadDimensions = 191;      // "Zła specyfikacja wymiarów."
inline constexpr std::uint16_t kTextSupportsLoadsLost = 2207;
inline constexpr std::uint16_t kTextLoadsLost = 2208;

// Node tolerance (m) while a generator runs.
inline constexpr double kGenerationTolerance = 0.05;
// Generated coordinates are multiples of this (m).
inline constexpr double kCoordinateStep = 0.001;
// A point with |x| or |y| at or beyond this (m) is not used.
inline constexpr double kCoordinateLimit = 300;
// An arch's rise below this (m) is refused.
inline constexpr double kSmallestRise = 0.001;

// round(v / 0.001) × 0.001, halves to even.
double RoundToStep(double v);
// Both coordinates strictly within ±300.
bool WithinLimit(double x, double y);

// ---- Model look-ups with the current node tolerance ----

// The highest-numbered node closer than the tolerance, else NodeCount + 1.
int FindNodeAt(double x, double y);
// A bar joining a and b either way; `bar` is the last such bar.
[[nodiscard]] bool FindBarBetween(int a, int b, int& bar);
// The point lies inside a bar (off both ends by more than the tolerance).
bool PointInsideBar(double x, double y);
// A node lies inside the segment of length `length` from (ax, ay) along (dx, dy).
bool NodeInsideSegment(double length, double dx, double dy, double ax, double ay);

// ---- One generation ----

// What a finished run did with the loads and supports of the structure it replaced.
enum class CarryOver : std::uint8_t { Nothing, Kept, Dropped };

// Opening a run: the tolerance becomes 0.05, the analysis's sub-bars go, the
// model is copied to the backup tables and emptied, and the generator text
// becomes `record`. Closing it (Finish or the destructor) gives the
// tolerance back.
class GenerationRun {
 public:
  explicit GenerationRun(const std::string& record);
  ~GenerationRun();
  GenerationRun(const GenerationRun&) = delete;
  GenerationRun& operator=(const GenerationRun&) = delete;

  int OldBars() const { return oldBars_; }
  int OldNodes() const { return oldNodes_; }

  // Node 1 at the point (unrounded), the current point there.
  void Begin(double x, double y);
  // The current point (no node is made).
  void MoveTo(double x, double y);
  // The node at the point, appended when there is none; 0 when the node
  // table is full (message 161). The current point moves there.
  [[nodiscard]] int NodeAt(double x, double y);
  // A bar from the current point to (x, y) with the section (both ends):
  // refused silently when either end has no node to be had, the ends fall
  // on one node, the bar exists, the end lies inside a bar or a node lies
  // inside the new one; refused with message 160 at 156 bars. On success
  // the current point moves to (x, y) and the result is the bar's number.
  [[nodiscard]] int AddBarTo(double x, double y, int section);

  // The loads (and, with `supportsToo`, the supports) of the old structure
  // go to the bars and nodes of the same numbers when both counts equal the
  // old ones and `sameKind`; else, when the old structure had bars, they
  // are dropped with warning 2207 (2208 without supports). Carried loads
  // are brought within their bar's new length.
  CarryOver Finish(bool supportsToo, bool sameKind = true);

 private:
  double savedTolerance_;
  bool finished_ = false;
  int oldBars_ = 0;
  int oldNodes_ = 0;
  double x_ = 0, y_ = 0;
};

// A load list brought within 0 <= a <= b <= length, as a bar's loads are
// after its length changed.
void FitLoadsToLength(int bar);

// ---- The generators ----

// The bound of each count edit. The generator replaces the whole structure,
// so the bounds are the tables' capacities, not what the current structure
// leaves free.
int ArchBarCountLimit();
int FrameBayLimit(int ny);
int FrameStoreyLimit(int nx);
int TrussPanelLimit();

CarryOver GenerateArch1(const Arch1Params& p);
// False (message 188, nothing changed) for a rise below 0.001.
[[nodiscard]] bool CheckArch2(const Arch2Params& p);
CarryOver GenerateArch2(const Arch2Params& p);
// The bay and storey lists parsed; false for a list that is not one (the
// caller shows message 191).
[[nodiscard]] bool ParseFrameLists(const FrameParams& p, std::array<double, 20>& bays, std::array<double, 20>& storeys);
CarryOver GenerateFrame(const FrameParams& p);
// Slope of the top chord (degrees) that the heights give; 0 for |B| <= 1e-4.
double TrussAlfa1(const TrussParams& p);
// The end height that a typed top-chord slope gives.
double TrussH2FromAlfa1(const TrussParams& p);
// The size estimate: false with message 161 or 160 (nothing changed) when
// the truss would not fit the tables.
[[nodiscard]] bool CheckTrussSize(const TrussParams& p);
// `openedType`: the type current when the dialog opened; another type drops
// the loads and supports.
CarryOver GenerateTruss(const TrussParams& p, int openedType);

}  // namespace framecalc::geometry
