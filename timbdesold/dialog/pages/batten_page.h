#pragma once
// The batten page of members of groups III and IV: the fastener layout and
// the batten typed by the user, the batten's stress against m·Rdm and the
// most loaded fastener against F1 (both in N on the page).
#include <cstdint>
#include <optional>
#include <string>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

// A count typed for n (at least 2) or m (at least 1): the absolute value
// rounded, raised to the least; none when it equals the stored count.
// A count beyond the record's 16-bit field is refused (`Refused`, no count).
struct TypedCount {
  std::optional<std::int16_t> Count;
  bool Refused = false;
};
[[nodiscard]] TypedCount TypedBattenCount(double typed, std::int16_t stored, std::int16_t least);
inline constexpr std::int32_t kBattenCountMax = 32767;

// A length typed for e1, d, l2 or t: its absolute value; none when equal.
std::optional<double> TypedBattenLength(double typed, double stored);

// What the page shows by the section's kind: group IV (23, 24) the plate
// sketch 771 and the thickness; group III (21, 22) sketch 772 and the bolts
// box, label 100 then the unit of l2.
struct BattenControls {
  bool GroupIV = false;
  const char* Label100 = "t :";
};
BattenControls BattenControlsOf(int kind);

// σ (N/mm²) " < " the limit when below, else " > "; a blank when there is
// no stress (negative or unbounded).
std::string BattenStressText(double sigma, double limit, int digits);
// The fastener force Nmax and F1 (kN) in N, " < " when F1 is larger; a
// blank without a force.
std::string FastenerForceText(double nmax, double f1, int digits);

struct BattenChapter {
  double LengthM = 0;
  int Digits = 3;
};
// Fills the "<11>" block: the batten's forces, its stress against m·Rdm
// (" > " at the limit) and the most loaded fastener against F1 in N.
void WriteBattenChapter(std::string& text, const framecalc::sections::TPrzekroj& section, const TDaneDrewna& record,
                        const TWynikiDrewna& results, const BattenChapter& data,
                        const report::PictureContext& pictures);

}  // namespace timbdesold::pages
