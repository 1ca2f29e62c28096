#pragma once
// The connection to a gusset plate (kind 5): a bar of a truss node welded to
// a plate that is itself welded to the node's two chords. The plate is one
// per node (the node's gusset record, created by the first such connection);
// each bar carries its own weld sizes and the plate's offset from its
// centroid, and works out its weld lines, the gusset-to-chord welds and
// their checks from the plate and the chords.
#include <array>
#include <cstdint>
#include <string>

#include "jointdes/checks/kind_context.h"
#include "platform/core/dc.h"

namespace jointdes::checks {

inline constexpr std::uint8_t kKindGusset = 5;
inline constexpr std::int16_t kTagGusset = 10050;
inline constexpr std::int32_t kStatusNoFilletWelds = 888;
inline constexpr std::int32_t kStatusNoAxialForce = 897;
inline constexpr std::int32_t kStatusChordWelds = 906;

// Chord weld layouts of the gusset record.
inline constexpr std::int16_t kChordLayout1Plus1 = 0;
inline constexpr std::int16_t kChordLayout2 = 1;
inline constexpr std::int16_t kChordLayout2Plus2 = 2;

// Named access to the gusset record's plate sizes (the kernel keeps them
// in one array, in the stored order).
inline double& GussetL1(GussetRecord& g) { return g.PlateSizes[0]; }
inline double& GussetL1Prime(GussetRecord& g) { return g.PlateSizes[1]; }
inline double& GussetH1(GussetRecord& g) { return g.PlateSizes[2]; }
inline double& GussetL2(GussetRecord& g) { return g.PlateSizes[3]; }
inline double& GussetL2Prime(GussetRecord& g) { return g.PlateSizes[4]; }
inline double& GussetH2(GussetRecord& g) { return g.PlateSizes[5]; }
inline double& GussetThickness(GussetRecord& g) { return g.PlateSizes[6]; }
inline double& GussetChordWeldSize(GussetRecord& g) { return g.ChordWeldSize; }
inline std::int16_t& GussetChordLayout(GussetRecord& g) { return g.ChordLayout; }
inline std::uint8_t& GussetChordButtWelds(GussetRecord& g) { return g.ChordButtWelds; }

// A new plate with the defaults (l1 = l2 = 200, l1' = l2' = h1 = h2 = 150,
// t 10, chord welds a = 3 in layout 1+1, butt welds, the library's steel at
// position 1) and the chords found among the node's bars.
GussetRecord NewGussetRecord(const ConnectionNode& node);

// The bar's direction pointing away from the node.
designkernel::Point2 BarDirectionAway(const ConnectionNode& node, std::int32_t barIndex);

// The two most nearly opposite bars (A the later of the pair), swapped so
// that the other bars lie counter-clockwise of chord B. With fewer than
// three bars (two chords and a bar on the plate) both stay 0.
void FindGussetChords(const ConnectionNode& node, GussetRecord& gusset);

// The plate's offset from the centroid of a single L, T or U section: the
// plate against the outer face of the first wall parallel to it; 0 for any
// other section.
double OpenSectionPlateOffset(KindContext& context, std::int32_t sectionIndex, int orientation, double t);

// The check of one gusset-to-chord weld.
struct ChordWeldCheck {
  double SigmaPerp = 0, TauPerp = 0, TauPar = 0, Kappa = 0, Jx = 0, Jz = 0, Reduced = 0, Sigma = 0, Tau = 0,
         Nu = 0, AlphaPar = 0, AlphaPerp = 0, Area = 0, Modulus = 0;
};

class TPolaczBlWz : public TKindConnection {
 public:
  // Sizes 3 and 3; the node gets its plate unless it has one; the plate's
  // offset for single L, T and U sections.
  TPolaczBlWz(ConnectionNode& node, std::uint8_t kind, std::int32_t barIndex);
  // The stream at the kind byte (the tag has been read): the header, then
  // ag, ad and xo. The node's plate comes with the node's data.
  TPolaczBlWz(ConnectionNode& node, platform::BinaryReader& in);

  double Ag = 3, Ad = 3, Xo = 0;
  TPolacz0* ChordConnA = nullptr;  // not owned
  TPolacz0* ChordConnB = nullptr;
  // Weld lines: 1 the near side of the plate, 2 the far side.
  double ZUpper1 = -1e10, ZLower1 = 1e10, WallUpper1 = 0, WallLower1 = 0, WeldLenUpper1 = 0, WeldLenLower1 = 0;
  double ZUpper2 = -1e10, ZLower2 = 1e10, WallUpper2 = 0, WallLower2 = 0, WeldLenUpper2 = 0, WeldLenLower2 = 0;
  double WeldCentroidZ = 0, WeldCentroidX = 0, WeldJx = 0, WeldJz = 0, WeldArea = 0;
  double WeldMoment = 0, WeldForce = 0, WeldStressMax = 0, TauN = 0, TauM = 0;
  double RMax = 0, DirZMax = 0, DirXMax = 0, AlphaPar = 0, AlphaPerp = 0;
  double ButtZMax = -1e10, ButtZMin = 1e10, ButtThickness = 0, ButtResistance = 0, ButtEcc = 0, ButtAngle = 0;
  double ButtNu = 0, ButtAlphaPar = 0, ButtAlphaPerp = 0, ButtArea = 0, ButtModulus = 0;
  double ChordWeldAOuter = 0, ChordWeldAInner = 0, ChordWeldBInner = 0, ChordWeldBOuter = 0;
  double ChordMomentA = 0, ChordMomentB = 0, ChordShearA = 0, ChordNormalA = 0, ChordShearB = 0,
         ChordNormalB = 0;
  ChordWeldCheck ChordCheckA, ChordCheckB;

  [[nodiscard]] bool WriteToStream(platform::BinaryWriter& out) const override;
  void BindToBar() override;
  void TemplateName(std::string& text, std::int32_t language) override;
  [[nodiscard]] bool VerifyIn(KindContext& context) override;

 protected:
  void CalculateKind(KindContext& context) override;

 private:
  void CalculateChordWelds(GussetRecord& g);
  void StretchBarsOverGusset(KindContext& context, GussetRecord& g);
  void FindWeldLines(KindContext& context, double t);
  void MeasureWeldLines(GussetRecord& g);
  void VerifyChordWelds(KindContext& context, GussetRecord& g, double fd);
};

// Colours of the plate's drawing: the outline's colour (red 1, nearly black)
// marks its lines among the others so that each bar can cut them.
inline constexpr platform::Color kGussetOutlineColour = platform::RGB(1, 0, 0);
inline constexpr platform::Color kGussetGrey = platform::RGB(128, 128, 128);

// The plate's outline corners A1, A2, B2, B1 in node axes.
std::array<designkernel::Point2, 4> GussetOutline(GussetRecord& g, const TPolacz0& chordA, const TPolacz0& chordB);

}  // namespace jointdes::checks
