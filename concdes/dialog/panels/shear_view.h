#pragma once
// What the shear capacity panel (7) shows of the shear segment at the
// cursor, and the message it leaves in the dialog's message line.
#include <cstdint>
#include <vector>

#include "concdes/checks/shear/shear_sections.h"
#include "concdes/dialog/panels/panel_views.h"

namespace concdes {

inline constexpr std::uint16_t kMsgBendPlanes = 993;       // "Złe rozmieszczenie płaszczyzn odgięć."
inline constexpr std::uint16_t kMsgStirrupsHalf = 996;     // "Strzemiona nie przenoszą 50%  Vd."
inline constexpr std::uint16_t kMsgBendAngle = 997;        // "Zbyt mały kąt odgięć prętów."

// The segment at x: start < x < end, or on a border the side picks it
// (-1 the segment that starts there, +1 the one that ends there).
const TOdcinekSc* ShearSegmentAt(const TOdcinekScList& segments, double x, int side);

// The texts of 300 to 334, 351, 352, 401, 402 and which rows show; none
// without a segment (the texts emptied).
PanelView ShearView(const TOdcinekSc* segment, int digits);
// Whether the stirrup rows 311 to 339 show.
bool ShearRowsShown(const TOdcinekSc* segment);
// The first message that holds for the segment, 0 for none.
std::uint16_t ShearMessage(const TOdcinekSc& segment);

}  // namespace concdes

namespace concdes {

// What the tension reinforcement panel (8) shows: the bar forces of the
// shear section at the cursor and the tensile-force condition of the side
// that governs (the top unless the bottom's ratio is larger).
struct TensionInput {
  const TOdcinekSc* Segment = nullptr;
  double FsTop = 0, FsBottom = 0;  // kN, of the shear section at the cursor
  double Fyd = 0;                  // MPa
  int Digits = 2;
};
PanelView TensionView(const TensionInput& in, const rcdesign::SectionStateRec& state);

}  // namespace concdes
