#pragma once
// The weakenings page: the check positions along the bar as typed and
// shown, whether a typed hole can be added, the notch checks as the page
// shows them, and the weakenings chapter.
#include <array>
#include <string>
#include <string_view>

#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/report/formula_pictures.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold::pages {

using Positions = std::array<double, 8>;  // entries 1..5 used; -1 free

// The used positions, each at most the bar length (a longer one is pulled
// back in `positions`), written with 3 decimals less their trailing zeros,
// each followed by `separator`.
std::string PositionText(Positions& positions, double lengthM, std::string_view separator);
// The typed text, split at blanks: the first five numbers (3 decimals)
// become positions 1.., the rest freed. True when a position moved by
// 0.001 or more or was freed.
bool TypedPositions(std::string_view text, Positions& positions);

// A hole is added only with a height and a width.
bool CanAddHole(double h, double b);

// Whether the holes leave some of the section (a net area above 0).
bool HolesLeaveSection(const framecalc::sections::TPrzekroj& section, const THoleList& holes);

// The notch line "τ < k·Rdv" (" > " when τ exceeds k·Rdv) and its factor
// line "= k*Rdv".
std::string NotchCheckText(double tau, double k, double rdv, int digits);
std::string NotchFactorText(double k);

struct WeakeningsChapter {
  double LengthM = 0;
  int StartSection = 0, EndSection = 0;
  double Rdv = 0;
};
// Fills the "<3>" block.
void WriteWeakeningsChapter(std::string& text, const framecalc::sections::TPrzekroj& section, TDaneDrewna& record,
                            const TWynikiDrewna& results, const WeakeningsChapter& data,
                            const report::PictureContext& pictures);

}  // namespace timbdesold::pages
