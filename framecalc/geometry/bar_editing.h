#pragma once
// Rules of the bars window and its dialogs over the bar table: the
// bar-editing values the dialogs fill, reversing a bar, the single and
// multiple edits, the stamp, and the imperfection ratios. The windows call
// these and post the change flags the results ask for.
#include <cstdint>
#include <span>
#include <string>

#include "framecalc/model/model_tables.h"

namespace framecalc::geometry {

// "No change" values of a multiple edit.
inline constexpr std::uint8_t kTypeNoChange = 255;
inline constexpr std::int32_t kSectionNoChange = 0;
inline constexpr double kFactorNoChange = 0;
// Below this a factor or an imperfection change counts as none.
inline constexpr double kEditZeroBand = 1e-5;

// The bar-editing values shared by the bars window and its dialogs.
struct TDanePreta {
  std::int32_t PrzekrojA = 1;
  std::int32_t PrzekrojB = 1;
  double RedukcjaEJ = 1.0;
  std::uint8_t TypPreta = 0;
  double CosAlfa = 1.0;
  double SinAlfa = 0.0;
  std::uint8_t ZmianaSpodu = 0;
};
TDanePreta& DanePreta();
void ResetDanePreta();

// The status text number (163..167) of a bar type code.
std::uint16_t BarTypeTextNumber(std::int32_t code);

// Reverses the bar: ends, direction, bow imperfection, the hinge codes 1 and
// 10, and the positions and values of its loads, so that everything stays
// where it was on the structure.
void FlipBar(model::TPretRec& bar);

// What an edit changed: a type (or a reversal) asks for flag 4 and the node
// joints, a section or factor for flag 16.
struct BarEditChange {
  bool Type = false;
  bool Sections = false;
};

// The values of one bar's dialog stored into it.
BarEditChange ApplyBarEdit(model::TPretRec& bar, const TDanePreta& values);
// The values of the several-bars dialog (0 and 255 mean no change) stored
// into every bar of `bars` (1-based numbers).
BarEditChange ApplyMultipleBarEdit(std::span<const int> bars, const TDanePreta& values);
// Sections and factor of the section dialog given to every bar of `bars`.
void ApplySectionsToBars(std::span<const int> bars, const TDanePreta& values);
// The stamp onto one bar.
BarEditChange StampBar(model::TPretRec& bar, const TDanePreta& stamp);

// wo/L and fo/L written into the bar; true when either moved by more than
// the zero band.
bool SetImperfections(model::TPretRec& bar, double bow, double sway);

}  // namespace framecalc::geometry
