#pragma once
// The rules of timbdes's front without a window: whether the bar's section
// can be designed as timber, the record's defaults for the bar, and the
// 45-byte utilisation record poked as "Wykorzystanie" (its load-group sets
// narrowed to three bytes).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designmodule/blocks/task_blocks.h"
#include "designprotocol/design_items.h"
#include "platform/core/binary_stream.h"
#include "timbdes/checks/design_state.h"

namespace timbdes {

using designmodule::TModelPoint;
using designmodule::TZadanie;

// The bar's section at its start is timber of an admissible kind: timber
// material, a built-up or spaced kind (15..18, 21..24) or at most one
// profile, and a first profile of shape 'B' or 'R'.
bool SectionAdmissible(const TZadanie& task, int barIndex);

// The design record set to the bar's defaults: its length, the heights of
// its end sections, no weakenings, the positions 0 and L, no joints.
void InitDesignData(TDane& dane, const TZadanie& task, int barIndex);

// The largest depth over the support (mm) a notch at that end of the bar
// may leave: the height of the end's section less 10 mm; 0 without one.
double NotchDepthLimit(const TZadanie& task, int barIndex, bool endA);

inline constexpr std::size_t kUtilisationSize = 45;
// A record of a bar of which nothing was checked carries this bit in its
// warning byte (offset 43), check number -1, utilisation 0 and the label
// "?": framecalc shows the bar as not checked, never as passing.
// framecalc's item names decide both.
inline constexpr std::size_t kUtilisationWarningOffset = designprotocol::kUtilisationMemberWarningOffset;
inline constexpr std::uint8_t kUtilisationNotCheckedBit = designprotocol::kUtilisationNotChecked;

struct TUtilisationRecord {
  std::int32_t CheckNumber = 0;
  double Utilisation = 0;
  double X = 0;
  std::array<std::uint32_t, 2> Sets{};  // 32-bit, narrowed when written
  std::string Label;                    // the first 10 characters go out
  // Nothing was checked (a section timbdes cannot design, end offsets that
  // leave no point): the other fields are not written.
  bool NotChecked = false;
};

// The 45 bytes: length, check number, 1, the two reals, the two sets
// narrowed, the label as a short string of 10 with zeros after it, two
// zero bytes.
platform::Bytes EncodeUtilisationRecord(const TUtilisationRecord& record);

// The page index (of the page tree's fifteen) that holds a check kind.
int PageOfCheckKind(int kind);

}  // namespace timbdes

namespace timbdes {

// The marker (m from end A) lies within 0.05 m of a weakening position: the
// working section there has its holes cut out, elsewhere the section
// drawing only outlines them.
bool MarkerAtWeakening(double x, const std::vector<double>& positions);

// The outline of each hole (mm): the rectangle of centre (Z, Y) × 10 and
// sides B × 10 by H × 10, turned by `alfaDeg` when `principal`.
std::vector<std::array<TModelPoint, 4>> HoleOutlines(const std::vector<TOtwor>& holes, bool principal,
                                                     double alfaDeg);

}  // namespace timbdes
