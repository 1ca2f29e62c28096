#pragma once
// The thin-walled calculator: the midline of the steel profiles of a
// composite section as a planar graph of points and straight walls of
// linearly varying thickness, tied together by the welds, and the properties
// of the open thin-walled section on it (principal axes, shear centre,
// warping and torsion constants, monosymmetry integrals, symmetry).
// Lengths in cm. CalcThinWalledProps (section.h) runs the whole calculation.
//
// The long stages poll platform::EscapePressed between their passes; a
// press stops the calculation with error 256·stage + 20.
#include <cstdint>
#include <optional>
#include <vector>

namespace framecalc::sections {

class TPrzekroj;

// Error codes of FBlad.
inline constexpr std::int16_t kThinNoSteel = 9;         // no steel profile with positive area
inline constexpr std::int16_t kThinNoMidline = 11;      // a shape without a midline model
inline constexpr std::int16_t kThinNoWeld = 12;         // several steel profiles, no weld
inline constexpr std::int16_t kThinNotConnected = 13;   // the walls are not one whole
inline constexpr std::int16_t kThinClosed = 14;         // closed section (+ 256·n)
inline constexpr std::int16_t kThinWallsCross = 16;     // two walls cross away from their ends
inline constexpr std::int16_t kThinEscape = 20;         // + 256·stage
inline constexpr std::int16_t kThinPassLimit = 21;      // + 256·stage

// The stages of the Esc and pass-limit codes.
inline constexpr int kStageConnectivity = 1;
inline constexpr int kStageSpanningTree = 2;
inline constexpr int kStageShortestPath = 3;
inline constexpr int kStageCellWalk = 4;
inline constexpr int kStageThinCell = 5;
inline constexpr int kStageClosingWalls = 6;
inline constexpr int kStageSectorial = 7;
inline constexpr int kStageWeldLinking = 8;

constexpr std::int16_t ThinStageError(int stage, std::int16_t code) {
  return static_cast<std::int16_t>(256 * stage + code);
}

// Only this many profiles (list indices 0..127) and welds take part.
inline constexpr int kThinMaxProfiles = 128;
inline constexpr int kThinMaxWelds = 128;

// A point of the midline.
struct TPunkt {
  TPunkt() = default;
  TPunkt(std::int8_t owner, double x, double y, double omega) : FX(x), FY(y), FOmega(omega), FCzesc(owner) {}

  double FX = 0, FY = 0;  // cm
  double FOmega = 0;      // sectorial coordinate, cm²
  bool FOdwiedzony = false;
  // Index of the owning profile, or −(i + 1) for the point of weld i.
  std::int8_t FCzesc = 0;
};

// A wall between two points.
struct TOdcinek {
  TOdcinek() = default;
  TOdcinek(std::int32_t start, std::int32_t end, double thickness1, double thickness2, double length,
           std::int8_t owner, char letter, bool rolled)
      : FPoczatek(start),
        FKoniec(end),
        FGrubosc1(thickness1),
        FGrubosc2(thickness2),
        FDlugosc(length),
        FCzesc(owner),
        FKsztalt(letter),
        FWalcowany(rolled) {}

  std::int32_t FPoczatek = 0, FKoniec = 0;  // point indices
  double FGrubosc1 = 0, FGrubosc2 = 0;      // thickness at start and end, cm
  double FDlugosc = 0;                      // cm
  std::int8_t FCzesc = 0;                   // as TPunkt::FCzesc; weld links carry the weld's
  char FKsztalt = ' ';                      // torsion letter: B I S T Z U, "J" for weld links
  bool FWalcowany = false;                  // of a rolled catalogue profile
  bool FOdwiedzony = false;
};

class TCienkoscian {
 public:
  // Builds the midlines of the section's steel profiles; sets FBlad on an
  // error and stops there.
  explicit TCienkoscian(const TPrzekroj& section);

  // Ties the welds into the model.
  void LinkWelds(const TPrzekroj& section);
  // Crossing walls, connectivity, and the closed cells that plates lying on
  // each other form.
  void CheckCells();

  // The stages of the properties, in the order of the calculation.
  void AreaAndCentroid();
  void PrincipalAxes();
  void FindSymmetry();
  void SectorialCoordinates(int start, bool normalise, double poleX, double poleY);
  void ShearCentre();
  void WarpingAndTorsion();

  std::int32_t FOstatniPunkt() const { return static_cast<std::int32_t>(FPunkty.size()) - 1; }
  std::int32_t FOstatniOdcinek() const { return static_cast<std::int32_t>(FOdcinki.size()) - 1; }

  std::vector<TPunkt> FPunkty;
  std::vector<TOdcinek> FOdcinki;
  double FPole = 0, FXc = 0, FYc = 0, FAlfa = 0, FJ1 = 0, FJ2 = 0, FRx = 0, FRy = 0, FXs = 0, FYs = 0, FJw = 0,
         FJt = 0;
  bool FSymX = false, FSymY = false, FSymP = false;
  // Closed cells left by the cell search; later the walls that the
  // sectorial traversal left unreached.
  std::int32_t FKomorki = 0;
  std::int16_t FBlad = 0;

 private:
  [[nodiscard]] bool EscapeAt(int stage);
  [[nodiscard]] bool OverPassLimit(int passes, int stage);
  void SplitWall(int wall, double lambda, int& weldPoint);
  void DeleteWall(int wall, int& cursor);
  [[nodiscard]] bool FindCrossingWalls();
  [[nodiscard]] bool Connected();
  [[nodiscard]] bool SpanningTree();
  void SearchCells();
  // Shortest path from `from` to `to` avoiding `closing`: the wall that
  // reaches each point; nothing when `to` cannot be reached that way or on
  // an error (FBlad set).
  [[nodiscard]] std::optional<std::vector<int>> ShortestPath(int closing, int from, int to);
  double MeanThicknessAt(int point) const;
};

}  // namespace framecalc::sections
