#pragma once
// The layouts of the timber built-up section editor: T, I and box sections
// of boards, members of two or three branches with gaps (some with spacer
// boards that are drawn but carry no area) and the glued section "K" of n
// lamellas. No widgets here: the editor dialog keeps its state in a
// TimberCompositeLayout and builds and reads sections with these functions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framecalc/sections/section.h"
#include "platform/core/dc.h"

namespace framecalc::sections {

inline constexpr int kTimberLayouts = 11;
inline constexpr std::uint8_t kTimberLayoutK = 10;
inline constexpr std::uint8_t kTimberKindFirst = 15;  // Kind of layout 0
// Board sizes typed in the editor are brought into this range, mm.
inline constexpr double kTimberSizeMin = 5;
inline constexpr double kTimberSizeMax = 2000;
// The lamella count of layout K is kept in a byte.
inline constexpr int kTimberLamellaMin = 2;
inline constexpr int kTimberLamellaMax = 255;

// Sizes in mm: h0 × b0 the first board kind, h1 × b1 the second (gap and
// spacer width in the branched layouts); n lamellas of layout K; φ 0 or 90.
struct TimberCompositeLayout {
  std::uint8_t Layout = 0;
  double H0 = 40, B0 = 120, H1 = 160, B1 = 40;
  std::uint8_t N = 10;
  double Phi = 0;
};

// "Ia", "Ib", ... "K"; empty outside 0..10.
std::string_view TimberLayoutName(int layout);
// The sizes a layout starts with.
TimberCompositeLayout TimberLayoutDefaults(std::uint8_t layout);

// The edit boxes 102, 104, 106 and 108 (index 0..3): their labels and the
// size each shows for the layout and the turn; nullptr where the box shows
// no size (box 108 of layouts 6..10, and box 106 of K, which shows n).
std::string_view TimberBoxLabel(int layout, int box);
double* TimberBoxSize(TimberCompositeLayout& layout, int box);
// The text a box shows: cm with one decimal, n as a whole number; empty for
// a hidden box.
std::string TimberBoxText(TimberCompositeLayout& layout, int box);
// Takes a typed text into the box's size: cm × 10, limited to 5..2000 mm;
// box 106 of K sets n (rounded, at least 2). A count above 255 is refused:
// n stays and the result is false.
bool EnterTimberBox(TimberCompositeLayout& layout, int box, std::string_view text);

// Replaces the section's boards by the layout's. Boards that the section
// held before keep, by index, their material and selection; without
// earlier boards every board gets `material`, is selected, and the section
// takes that material. Sets the section's Kind.
void BuildTimberComposite(TPrzekroj& section, const TimberCompositeLayout& layout, TMaterial* material);
// The layout of a section built by BuildTimberComposite.
TimberCompositeLayout ReadTimberCompositeLayout(const TPrzekroj& section);
// The quarter-turn command: 0 and 90 alternate.
void TurnTimberComposite(TimberCompositeLayout& layout);
// "<layout name> <height> x <width>" in cm over the boards, at most 20
// characters; empty when the section has no boards.
std::string TimberCompositeName(const TPrzekroj& section);
// The board hit by a world point: among those whose outline holds it, the
// nearest; -1 when none.
int TimberBoardAt(TPrzekroj& section, double x, double y);
// Selection by a click: with Shift the board's selection is inverted, but
// the last selected board stays selected; without Shift the board is the
// only one selected.
void ClickTimberBoard(TPrzekroj& section, int board, bool shift);
// The material number the selected boards share; nullopt when none is
// selected or they differ.
std::optional<std::int32_t> TimberSelectionMaterial(const TPrzekroj& section);

// The extents of the placed boards, mm.
struct TimberExtents {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};
TimberExtents TimberSectionExtents(TPrzekroj& section);

// The size dimensions of a built layout ("bf", "hf", "bw", "hw"; "b", "h",
// "a", "b1"; "t", "h", "n×t"), `o` world units off the boards' extents, on
// the sides that suit the layout and its turn.
void DrawTimberCompositeDimensions(platform::Dc& dc, TPrzekroj& section, const TimberCompositeLayout& layout,
                                   double o);

}  // namespace framecalc::sections
