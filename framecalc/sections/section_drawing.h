#pragma once
// Drawing a composite section on a device through the kernel's world
// mapping (millimetres of the section plane): fills, outlines, welds and the
// construction lines of the built-up kinds, the dimension chains along x and
// y, the overall dimensions and the principal axes. No Qt here: the section
// windows, report pictures and tests all draw through platform::Dc.
#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/sections/section.h"
#include "platform/core/dc.h"

namespace framecalc::sections {

// Values of a chain closer than this are one value (mm).
inline constexpr double kChainTolerance = 0.1;

// Inserts v into an ascending chain unless a value lies within 0.1 of it.
void InsertChainValue(std::vector<double>& chain, double v);
// Clears both chains and fills them from the placed outlines of the
// profiles: the profiles' dimension points, or every outline point.
void BuildDimensionChains(TPrzekroj& section, bool allPoints);

// The chain's units: millimetres with one decimal when the section has no
// profiles or its first profile shows millimetres, else centimetres with two.
struct ChainUnits {
  double K = 1;
  int Decimals = 1;
};
ChainUnits SectionChainUnits(const TPrzekroj& section);

// The label level of the next step of the horizontal chain: 0 when its text
// of `chars` characters fits the step (w - v) at the x scale, else 1 and 2
// in turn.
int NextLabelLevel(int level, double step, double scaleX, int fontHeight, int chars);
// The levels of every step of a chain, in order.
std::vector<int> ChainLabelLevels(const std::vector<double>& chain, const ChainUnits& units, double scaleX,
                                  int fontHeight);

// The box that the section windows fit: MinX, MaxX, MaxY, MinY after the
// section's properties are computed (-500..500 for a section without
// profiles), at least 50 wide about its centre.
struct SectionBox {
  double MinX = -500, MaxX = 500, MaxY = 500, MinY = -500;
  friend bool operator==(const SectionBox&, const SectionBox&) = default;
};
SectionBox SectionFitBox(TPrzekroj* section, bool moveToCentroid = true);
SectionBox UnionBox(const SectionBox& a, const SectionBox& b);
// Room for the chains below and to the right: 52 text units per layer.
SectionBox WithChainRoom(SectionBox box, int layers, double textScale, double scaleX, double scaleY);

// The section's pictures (TPrzekroj.Draw and its parts).
void DrawProfileLabels(TPrzekroj& section, platform::Dc& dc);
void DrawFills(TPrzekroj& section, platform::Dc& dc);
void DrawOutlines(TPrzekroj& section, platform::Dc& dc, platform::PenStyle penStyle);
void DrawWelds(TPrzekroj& section, platform::Dc& dc);
void DrawSection(TPrzekroj& section, platform::Dc& dc, bool constructionLines, platform::PenStyle penStyle);
void DrawConstructionLines(TPrzekroj& section, platform::Dc& dc);

void DrawSectionDimensionChains(TPrzekroj& section, platform::Dc& dc);
// The same with given scales in place of the world mapping's.
void DrawDimensionChainsScaled(TPrzekroj& section, platform::Dc& dc, double textScale, double scaleX,
                               double scaleY);
void DrawSectionOverallDims(TPrzekroj& section, platform::Dc& dc);
void DrawSectionAxes(TPrzekroj& section, platform::Dc& dc);

}  // namespace framecalc::sections
