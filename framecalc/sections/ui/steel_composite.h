#pragma once
// The layouts of the steel built-up section editor: two to four identical
// catalogue profiles placed side by side, back to back, in boxes or crosses,
// or welded tip to tip. No widgets here: the editor dialog keeps its editing
// state in a SteelCompositeLayout and builds and reads sections with these
// functions.
#include <cstdint>
#include <string>
#include <string_view>

#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "platform/core/dc.h"

namespace framecalc::sections {

inline constexpr int kSteelCompositeTypes = 14;
// Type 11 (a castellated I) has no button; the editor meets it only in a
// section read from a file.
inline constexpr int kSteelCastellatedType = 11;

// What the user chooses: type index k (type − 1), spacings a and b (mm),
// the quarter-turn φ (degrees) and which leg of an unequal angle lies
// horizontally (F).
struct SteelCompositeLayout {
  std::uint8_t Index = 0;
  double A = 100;
  double B = 0;
  double Phi = 0;
  bool F = false;

  int Type() const { return Index + 1; }
};

// Catalogue letter of a type 1..14 ('I', 'U', 'L' or 'S'); ' ' outside.
char SteelCompositeLetter(int type);
// The profile count that the section name starts with; 0 for type 11.
int SteelCompositeNameCount(int type);

// Enabling rules of the editor.
bool SteelFirstSpacingUsed(int type);   // types 1..10
bool SteelSecondSpacingUsed(int type);  // types 7..10
// The orientation button: an angle layout (5..10) of an unequal-leg angle.
bool SteelOrientationUsable(const TPrzekroj& section, int type);

// A type change: stores the index and brings a spacing that makes no sense
// for the new type back to its default.
void SelectSteelCompositeType(SteelCompositeLayout& layout, std::uint8_t index);

// Replaces the section's profiles and welds by the layout's, built from one
// catalogue record and given the material; sets the section's Kind. The
// layout's φ of type 10 is normalised to 0 or 90 on the way.
void BuildSteelComposite(TPrzekroj& section, SteelCompositeLayout& layout, const KatRecordBytes& record,
                         TMaterial* material);

// The layout that rebuilds a section built by BuildSteelComposite; for a
// type above 10 only the index is read.
SteelCompositeLayout ReadSteelCompositeLayout(const TPrzekroj& section);

// The quarter-turn command: +90° for types 5, 6 and 10 and for composites
// lying side by side, −90° for the others, so that symmetric composites
// alternate between 0° and 90°. The section must hold the built profiles.
void TurnSteelComposite(SteelCompositeLayout& layout, const TPrzekroj& section);

// "<count> <letter> <catalogue name>", at most 20 characters; empty when the
// section has no profiles.
std::string SteelCompositeName(const TPrzekroj& section);

// A dimension line in world units with end ticks on the side of `tick`
// (1 or -1) and its text (`length` characters) beside the middle; only
// horizontal and vertical lines get ticks and text.
void DrawTickedDimension(platform::Dc& dc, int tick, std::string_view text, double x1, double y1, double x2,
                         double y2, int length);
// The spacing dimensions "a" and "b" of a built composite, `o` world units
// off its extents (MinX..MaxY of the computed section).
void DrawSteelCompositeDimensions(platform::Dc& dc, const TPrzekroj& section, const SteelCompositeLayout& layout,
                                  double o);

// The look of the built-up editors' dimensions (bold 12-pixel Arial, red
// centred text on the background colour, the dimension colour's pen) for as
// long as it lives; the device gets its own back at the end.
class CompositeDimensionStyle {
 public:
  explicit CompositeDimensionStyle(platform::Dc& dc);
  ~CompositeDimensionStyle();
  CompositeDimensionStyle(const CompositeDimensionStyle&) = delete;
  CompositeDimensionStyle& operator=(const CompositeDimensionStyle&) = delete;

 private:
  platform::Dc& dc_;
  platform::Font oldFont_;
  platform::TextAlign oldAlign_;
  platform::BkMode oldMode_;
  platform::Color oldBk_;
  platform::Color oldText_;
  platform::Pen oldPen_;
};

}  // namespace framecalc::sections
