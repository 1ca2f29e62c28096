/*
 * Turns a few sizes into the boards of a timber section, and a built section back into sizes.
 * TimberBoardsOf lists the boards of a layout in a fixed order; BuildTimberComposite turns them by
 * Phi and puts them into the section, and ReadTimberCompositeLayout finds the sizes again at known
 * indices of that list. The extents, the name and the dimension lines are taken from the built
 * boards, so a changed layout shows only after a rebuild. Boards carry no role of their own: the
 * section's Kind and the board's index tell a flange from a web or a spacer.
 */
#include "framecalc/sections/ui/timber_composite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/ui/steel_composite.h"

namespace framecalc::sections {

namespace {

// One board before the turn: H high, B wide, centred on X, Y. Derived is false for the spacer
// boards of layouts 4 and 5, for which the builder leaves out CheckDimensions. T is set only in
// layout K, to the thickness of one lamella.
struct TimberBoardPlace {
  double H = 0, B = 0, X = 0, Y = 0;
  bool Derived = true;
  double T = 0;
};

// The order of the boards is a contract: the reader takes H1 and B1 from a fixed index, the
// dimension drawing picks boards by number, and a rebuild carries materials over by index. An
// unknown layout gives no boards.
std::vector<TimberBoardPlace> TimberBoardsOf(const TimberCompositeLayout& l) {
  const double h0 = l.H0, b0 = l.B0, h1 = l.H1, b1 = l.B1;
  switch (l.Layout) {
    // The joint of flange and web lies at y = 0: with h0 = 40 and h1 = 160 the boards span 0..40
    // and -160..0.
    case 0: return {{h0, b0, 0, h0 / 2}, {h1, b1, 0, -h1 / 2}};
    case 1: return {{h0, b0, 0, (h1 + h0) / 2}, {h1, b1, 0, 0}, {h0, b0, 0, -(h1 + h0) / 2}};
    case 2:
      // The webs are flush with the flange edges: b0 = 120 and b1 = 40 put their centres at -40
      // and 40, so the outer faces lie at 60, which is b0 / 2.
      return {{h0, b0, 0, (h1 + h0) / 2},
              {h0, b0, 0, -(h1 + h0) / 2},
              {h1, b1, -(b0 - b1) / 2, 0},
              {h1, b1, (b0 - b1) / 2, 0}};
    case 3:
      // The four corner boards are flush with the ends of the middle one: b1 = 140 and b0 = 40
      // give centres at -50 and 50 and outer faces at 70.
      return {{h0, b0, -(b1 - b0) / 2, (h1 + h0) / 2},
              {h1, b1, 0, 0},
              {h0, b0, (b1 - b0) / 2, (h1 + h0) / 2},
              {h0, b0, -(b1 - b0) / 2, -(h1 + h0) / 2},
              {h0, b0, (b1 - b0) / 2, -(h1 + h0) / 2}};
    // The spacer exactly fills the gap h1 between the branches. It comes last, so the branches
    // keep indices 0 and 1.
    case 4: return {{h0, b0, 0, (h1 + h0) / 2}, {h0, b0, 0, -(h1 + h0) / 2}, {h1, b1, 0, 0, false}};
    case 5: return {{h0, b0, 0, 0}, {h1, b1, 0, (h1 + h0) / 2, false}, {h1, b1, 0, -(h1 + h0) / 2, false}};
    // Layouts 6 and 8 have the same geometry and differ only in Kind, and so in name. No board has
    // the size h1 here; it is just the clear gap.
    case 6:
    case 8: return {{h0, b0, 0, (h1 + h0) / 2}, {h0, b0, 0, -(h1 + h0) / 2}};
    // Centres h1 + h0 apart leave a clear gap of h1: for h0 = 40 and h1 = 80 the middle board
    // spans -20..20 and the upper one 100..140.
    case 7:
    case 9: return {{h0, b0, 0, h1 + h0}, {h0, b0, 0, 0}, {h0, b0, 0, -(h1 + h0)}};
    // The lamellas become a single board, 10 * 40 = 400 high for the defaults. T keeps the 40,
    // without which the count could not be read back from the section.
    case 10: return {{l.N * h0, b0, 0, 0, true, h0}};
    default: return {};
  }
}

}  // namespace

std::string_view TimberLayoutName(int layout) {
  static constexpr std::array<std::string_view, kTimberLayouts> kNames = {"Ia",   "Ib",   "Ic",  "Id",  "IIa", "IIb",
                                                                         "IIIa", "IIIb", "IVa", "IVb", "K"};
  // TimberCompositeName passes Kind minus kTimberKindFirst, which can fall outside the table for a
  // section of another kind.
  if (layout < 0 || layout >= kTimberLayouts) return {};
  return kNames[static_cast<std::size_t>(layout)];
}

// Sizes not set here keep the initial values of the struct, 40 x 120 and 160 x 40. Phi starts at
// 0, so taking the defaults also drops a turn.
TimberCompositeLayout TimberLayoutDefaults(std::uint8_t layout) {
  TimberCompositeLayout l;
  l.Layout = layout;
  if (layout == 3) {
    l.B0 = 40;
    l.H1 = 40;
    l.B1 = 140;
  }
  if (layout == 4 || layout == 7 || layout == 9) l.H1 = 80;
  if (layout == 5) {
    l.H1 = 30;
    l.B1 = 80;
    l.H0 = 60;
    l.B0 = 120;
  }
  return l;
}

// The & marks the access key of the label. Layouts 6 to 9 have no spacer and so no b1. In K the
// box labelled h edits B0, the board's width before the turn.
std::string_view TimberBoxLabel(int layout, int box) {
  static constexpr std::array<std::string_view, 4> kFlanged = {"&hf:", "b&f:", "h&w:", "&bw:"};
  static constexpr std::array<std::string_view, 4> kBranched = {"&h:", "&b:", "&a:", "&b1:"};
  static constexpr std::array<std::string_view, 4> kLamellas = {"&t:", "&h:", "&n:", ""};
  if (box < 0 || box > 3) return {};
  const auto i = static_cast<std::size_t>(box);
  if (layout <= 3) return kFlanged[i];
  if (layout <= 5) return kBranched[i];
  if (layout <= 9) return box == 3 ? std::string_view() : kBranched[i];
  return kLamellas[i];
}

// Gives the size that the label of the box means as the section now stands. The pointer leads into
// `l`, so it must not outlive that object, and it has to be fetched again after a change of Layout
// or Phi.
double* TimberBoxSize(TimberCompositeLayout& l, int box) {
  const bool turned = kernel::FloatSign(l.Phi) != 0;
  std::array<double*, 4> sizes = {&l.H0, &l.B0, &l.H1, &l.B1};
  // After a quarter turn the webs lie where flanges are expected, so the two boards trade roles as
  // well as directions. With the default sizes hf then shows B1 = 40, bf H1 = 160, hw B0 = 120 and
  // bw H0 = 40.
  if (l.Layout <= 2 && turned) sizes = {&l.B1, &l.H1, &l.B0, &l.H0};
  // In layout 3 the boards keep their roles, and only height and width change places. From layout
  // 4 on nothing is swapped, as h, b and a belong to the board whichever way it lies.
  if (l.Layout == 3 && turned) sizes = {&l.B0, &l.H0, &l.B1, &l.H1};
  if (l.Layout >= 6) sizes[3] = nullptr;
  if (l.Layout == kTimberLayoutK) sizes[2] = nullptr;
  if (box < 0 || box > 3) return nullptr;
  return sizes[static_cast<std::size_t>(box)];
}

std::string TimberBoxText(TimberCompositeLayout& l, int box) {
  // The count has to be caught before the size lookup, which gives nullptr for this box and would
  // leave the text empty.
  if (l.Layout == kTimberLayoutK && box == 2) return kernel::FloatToText(3, 0, l.N);
  const double* size = TimberBoxSize(l, box);
  return size ? kernel::FloatToText(6, 1, *size / 10) : std::string();
}

// Works in the order parse, convert, limit: "16" becomes 160 mm, while "0.2" becomes 2 mm and is
// raised to 5. A box without a size also returns false and changes nothing.
bool EnterTimberBox(TimberCompositeLayout& l, int box, std::string_view text) {
  const double typed = kernel::TextToFloat(text);
  if (l.Layout == kTimberLayoutK && box == 2) {
    // Rounding comes before the lower limit: "2.6" gives 3 and "1" gives 2.
    const double n = std::max<double>(std::round(typed), kTimberLamellaMin);
    // The count lives in a byte: a larger one would wrap.
    if (n > kTimberLamellaMax) return false;
    l.N = static_cast<std::uint8_t>(n);
    return true;
  }
  double* size = TimberBoxSize(l, box);
  if (!size) return false;
  double mm = typed * 10;
  if (mm < kTimberSizeMin) mm = kTimberSizeMin;
  if (mm > kTimberSizeMax) mm = kTimberSizeMax;
  *size = mm;
  return true;
}

// Replaces all boards instead of adjusting them, so a reference to an earlier board must not be
// used after the call.
void BuildTimberComposite(TPrzekroj& section, const TimberCompositeLayout& layout, TMaterial* material) {
  struct Kept {
    TMaterial* Material;
    bool Selected;
  };
  // Has to be copied before the boards are cleared. A caller that wants a fresh start clears
  // Profiles first, as the dialog does for a new layout; `kept` is then empty and the boards take
  // `material`.
  std::vector<Kept> kept;
  for (const auto& p : section.Profiles) kept.push_back({p->FMaterial, p->FWybrany});
  section.Profiles.clear();
  section.Welds.clear();
  // Layout 0 is stored as 15 and K as 25; the reader subtracts the same base.
  section.Kind = static_cast<std::uint8_t>(layout.Layout + kTimberKindFirst);

  const double c = std::cos(layout.Phi * kernel::kDegToRad), s = std::sin(layout.Phi * kernel::kDegToRad);
  for (const TimberBoardPlace& place : TimberBoardsOf(layout)) {
    auto board = ProfileWithDimensions('B', kUserDefined, {.h = place.H, .s = place.B});
    board->FKsztalt = 'B';
    board->Ft = place.T;
    if (place.Derived) board->CheckDimensions();
    // The turn is about the section's origin, so boards move as well as rotate: at 90 degrees the
    // centre (0, 100) goes to (-100, 0), and the upper flange ends on the left. The turned
    // dimension lines count on this direction.
    board->Fx = place.X * c - place.Y * s;
    board->Fy = place.X * s + place.Y * c;
    board->Ffi = layout.Phi;
    // Takes off whole half turns and keeps the sign: 270 becomes 90 and 180 becomes 0.
    board->Ffi = board->Ffi - std::trunc(board->Ffi / 180) * 180;
    section.Profiles.push_back(std::move(board));
  }

  // With earlier boards `material` is not used and section.Material stays as it was.
  if (!kept.empty()) {
    for (std::size_t i = 0; i < section.Profiles.size(); ++i) {
      // A layout with more boards than before gives the extra boards the
      // section's material.
      const Kept k = i < kept.size() ? kept[i] : Kept{section.Material, false};
      section.Profiles[i]->FMaterial = k.Material;
      section.Profiles[i]->FWybrany = k.Selected;
    }
  } else {
    section.Material = material;
    for (auto& p : section.Profiles) {
      p->FMaterial = material;
      p->FWybrany = true;
    }
  }
}

// A Kind below the first timber one wraps in the byte, 14 to 255 for example, and so meets the
// same early return as one that is too high. The sizes are then all zero.
TimberCompositeLayout ReadTimberCompositeLayout(const TPrzekroj& section) {
  TimberCompositeLayout l;
  l.H0 = l.B0 = l.H1 = l.B1 = l.Phi = 0;
  l.N = 6;
  l.Layout = static_cast<std::uint8_t>(section.Kind - kTimberKindFirst);
  if (l.Layout > kTimberLayoutK || section.Profiles.empty()) return l;
  const auto& boards = section.Profiles;
  const TProfil& p1 = *boards[0];
  l.Phi = p1.Ffi;
  l.H0 = p1.Fh;
  l.B0 = p1.Fs;
  const auto secondFrom = [&](std::size_t i) {
    if (i < boards.size()) {
      l.H1 = boards[i]->Fh;
      l.B1 = boards[i]->Fs;
    }
  };
  // The indices follow TimberBoardsOf and have to change with it: each points to a board built
  // from h1 and b1, in layout 2 the second web.
  switch (l.Layout) {
    case 0:
    case 1:
    case 3:
    case 5: secondFrom(1); break;
    case 2: secondFrom(3); break;
    case 4: secondFrom(2); break;
    default: break;
  }
  if (l.Layout >= 6 && l.Layout <= 9) {
    TPrzekroj& live = const_cast<TPrzekroj&>(section);
    const TimberExtents e = TimberSectionExtents(live);
    // The gap is stored in no board, so it is worked out from the extent along the stacking
    // direction, which is x once the section is turned.
    const double extent = kernel::FloatSign(l.Phi) != 0 ? e.MaxX - e.MinX : e.MaxY - e.MinY;
    // With the default sizes layout 6 gives 240 - 2 * 40 = 160, and layout 7, with its two gaps,
    // (280 - 3 * 40) / 2 = 80.
    l.H1 = (l.Layout == 6 || l.Layout == 8) ? extent - 2 * l.H0 : (extent - 3 * l.H0) / 2;
    // No board holds B1 in these layouts, the builder does not use it and its box shows no size.
    l.B1 = l.B0 / 3;
  }
  // The test on Ft keeps the division below from a zero. A height of 400 with Ft = 40 gives 10
  // lamellas and H0 = 40; rounding absorbs small floating-point differences.
  if (l.Layout == kTimberLayoutK && p1.Ft > 0) {
    const double n = std::round(p1.Fh / p1.Ft);
    l.N = static_cast<std::uint8_t>(std::clamp<double>(n, 1, kTimberLamellaMax));
    l.B1 = p1.Fh;
    l.H0 = p1.Fh / l.N;
  }
  return l;
}

void TurnTimberComposite(TimberCompositeLayout& layout) {
  layout.Phi = layout.Phi + 90;
  layout.Phi = layout.Phi - std::trunc(layout.Phi / 180) * 180;
}

// Starts from inverted limits, so the first board sets all four and later ones can only widen
// them. Spacer boards count too. Without boards the limits are reset to zero, or the huge starting
// values would reach the caller.
TimberExtents TimberSectionExtents(TPrzekroj& section) {
  constexpr double big = std::numeric_limits<double>::max();
  TimberExtents e{big, -big, big, -big};
  for (auto& p : section.Profiles) {
    TOutline o;
    p->GetOutline(o);
    p->PlaceOutline(o);
    // The order of the arguments is MinX, MaxX, MaxY, MinY, unlike the order of the fields.
    p->GetExtents(o, e.MinX, e.MaxX, e.MaxY, e.MinY);
  }
  if (section.Profiles.empty()) e = {};
  return e;
}

// The extents are in mm and the name in cm, height first: default layout 0 is 200 high and 120
// wide, which gives 20 and 12.
std::string TimberCompositeName(const TPrzekroj& section) {
  if (section.Profiles.empty()) return {};
  const TimberExtents e = TimberSectionExtents(const_cast<TPrzekroj&>(section));
  std::string name = std::string(TimberLayoutName(section.Kind - kTimberKindFirst)) + " " +
                     kernel::FloatToText(5, 0, std::fabs(e.MaxY - e.MinY) / 10) + "x" +
                     kernel::FloatToText(5, 0, std::fabs(e.MaxX - e.MinX) / 10);
  if (name.size() > kSectionNameCapacity) name.resize(kSectionNameCapacity);
  return name;
}

int TimberBoardAt(TPrzekroj& section, double x, double y) {
  int hit = -1;
  double best = 0;
  for (std::size_t i = 0; i < section.Profiles.size(); ++i) {
    TProfil& p = *section.Profiles[i];
    if (!p.ContainsPoint(x, y)) continue;
    std::uint8_t point = 0;
    double nx = 0, ny = 0;
    const double d = p.DistanceToPoint(point, nx, x, y, ny);
    // Strictly nearer wins, so at equal distance the board with the lower index is kept.
    if (hit < 0 || d < best) {
      hit = static_cast<int>(i);
      best = d;
    }
  }
  return hit;
}

// Only a plain click makes the board's material the section's; Shift changes the selection alone.
// An index out of range is ignored.
void ClickTimberBoard(TPrzekroj& section, int board, bool shift) {
  if (board < 0 || board >= section.ProfileCount()) return;
  TProfil& hit = *section.Profiles[static_cast<std::size_t>(board)];
  if (shift) {
    hit.FWybrany = !hit.FWybrany;
    bool any = false;
    for (const auto& p : section.Profiles) any = any || p->FWybrany;
    if (!any) hit.FWybrany = true;
    return;
  }
  for (auto& p : section.Profiles) p->FWybrany = false;
  hit.FWybrany = true;
  section.Material = hit.FMaterial;
}

// A board without a material counts as number 0, so nullopt means nothing selected or a mixture,
// not a missing material.
std::optional<std::int32_t> TimberSelectionMaterial(const TPrzekroj& section) {
  std::optional<std::int32_t> number;
  for (const auto& p : section.Profiles) {
    if (!p->FWybrany) continue;
    const std::int32_t n = p->FMaterial ? p->FMaterial->FNumer : 0;
    if (number && *number != n) return std::nullopt;
    number = n;
  }
  return number;
}

// Lengths come from the boards and positions from the extents; `layout` only picks the case and
// the turn, so it has to be the one the section was built from.
void DrawTimberCompositeDimensions(platform::Dc& dc, TPrzekroj& section, const TimberCompositeLayout& layout,
                                   double o) {
  const auto count = section.Profiles.size();
  const auto need = [count](std::size_t boards) { return count >= boards; };
  if (count == 0) return;
  const TimberExtents e = TimberSectionExtents(section);
  const double xmin = e.MinX, xmax = e.MaxX, ymin = e.MinY, ymax = e.MaxY;
  // H and B number the boards from 1 and do not check the index, which is why cases that use later
  // boards call need() first. They give sizes before the turn: in a turned section H runs across
  // and B upward.
  const auto H = [&section](std::size_t i) { return section.Profiles[i - 1]->Fh; };
  const auto B = [&section](std::size_t i) { return section.Profiles[i - 1]->Fs; };
  // The whole label is shown ("n×t" is three characters).
  const auto characters = [](std::string_view text) { return static_cast<int>(kernel::Utf8Length(text)); };
  // A horizontal dimension from x1 to x2 at y, and a vertical one from y1 to y2 at x.
  const auto horizontal = [&](int tick, std::string_view text, double x1, double x2, double y) {
    DrawTickedDimension(dc, tick, text, x1, y, x2, y, characters(text));
  };
  const auto vertical = [&](int tick, std::string_view text, double y1, double y2, double x) {
    DrawTickedDimension(dc, tick, text, x, y1, x, y2, characters(text));
  };
  const bool turned = kernel::FloatSign(layout.Phi) != 0;
  switch (layout.Layout) {
    case 0:  // Ia is never turned
      if (!need(2)) return;
      horizontal(1, "bf", -B(1) / 2, B(1) / 2, ymax + o);
      vertical(-1, "hf", ymax - H(1), ymax, B(1) / 2 + o);
      horizontal(-1, "bw", -B(2) / 2, B(2) / 2, ymin - o);
      vertical(-1, "hw", ymin, ymin + H(2), xmax + o);
      break;
    case 1:
      if (!need(2)) return;
      if (!turned) {
        horizontal(1, "bf", -B(1) / 2, B(1) / 2, ymax + o);
        vertical(-1, "hf", ymax - H(1), ymax, B(1) / 2 + o);
        horizontal(-1, "bw", -B(2) / 2, B(2) / 2, ymin - o);
        vertical(-1, "hw", -H(2) / 2, H(2) / 2, xmax + o);
      } else {
        // The turned flanges stand left and right, so bf measures the web's H(2). This is the same
        // exchange as in TimberBoxSize, and the two have to agree or a box would edit another size
        // than its dimension shows.
        horizontal(-1, "bf", -H(2) / 2, H(2) / 2, ymax + o);
        vertical(-1, "hf", -B(2) / 2, B(2) / 2, xmax + o);
        horizontal(1, "bw", xmin, xmin + H(1), ymax + o);
        vertical(1, "hw", -B(1) / 2, B(1) / 2, xmin - o);
      }
      break;
    case 2:
      if (!need(4)) return;
      if (!turned) {
        horizontal(1, "bf", -B(1) / 2, B(1) / 2, ymax + o);
        vertical(1, "hf", ymax - H(1), ymax, xmin - o);
        horizontal(-1, "bw", xmax - B(4), xmax, ymin - o);
        vertical(-1, "hw", -H(4) / 2, H(4) / 2, xmax + o);
      } else {
        horizontal(1, "bf", -H(4) / 2, H(4) / 2, ymax + o);
        vertical(1, "hf", ymax - B(4), ymax, xmin - o);
        horizontal(-1, "bw", xmax - H(1), xmax, ymin - o);
        vertical(-1, "hw", -B(1) / 2, B(1) / 2, xmax + o);
      }
      break;
    case 3:
      if (!need(2)) return;
      if (!turned) {
        horizontal(1, "bw", -B(2) / 2, B(2) / 2, ymin - o);
        vertical(1, "hw", -H(2) / 2, H(2) / 2, xmin - o);
        horizontal(1, "bf", xmax - B(1), xmax, ymax + o);
        vertical(-1, "hf", ymax - H(1), ymax, xmax + o);
      } else {
        horizontal(-1, "bf", xmax - H(1), xmax, ymax + o);
        vertical(-1, "hf", ymax - B(1), ymax, xmax + o);
        horizontal(-1, "bw", -H(2) / 2, H(2) / 2, ymin - o);
        vertical(-1, "hw", -B(2) / 2, B(2) / 2, xmin - o);
      }
      break;
    case 4:
      if (!need(3)) return;
      if (!turned) {
        horizontal(1, "b", -B(1) / 2, B(1) / 2, ymax + o);
        vertical(-1, "h", ymax - H(1), ymax, xmax + o);
        vertical(-1, "a", ymin + H(1), ymax - H(1), xmax + o);
        vertical(-1, "h", ymin, ymin + H(1), xmax + o);
        horizontal(-1, "b1", -B(3) / 2, B(3) / 2, ymin - o);
      } else {
        vertical(1, "b", ymin, ymax, xmin - o);
        horizontal(1, "h", xmin, xmin + H(1), ymax + o);
        horizontal(1, "a", xmin + H(1), xmax - H(1), ymax + o);
        horizontal(1, "h", xmax - H(1), xmax, ymax + o);
        vertical(-1, "b1", -B(3) / 2, B(3) / 2, xmax + o);
      }
      break;
    case 5:
      if (!need(2)) return;
      if (!turned) {
        horizontal(1, "b1", -B(2) / 2, B(2) / 2, ymax + o);
        vertical(-1, "a", ymax - H(2), ymax, B(2) / 2 + o);
        horizontal(-1, "b", -B(1) / 2, B(1) / 2, ymin - o);
        vertical(-1, "h", -H(1) / 2, H(1) / 2, xmax + o);
      } else {
        horizontal(1, "a", xmax - H(2), xmax, ymax + o);
        vertical(-1, "b1", -B(2) / 2, B(2) / 2, xmax + o);
        horizontal(1, "h", -H(1) / 2, H(1) / 2, ymax + o);
        vertical(1, "b", -B(1) / 2, B(1) / 2, xmin - o);
      }
      break;
    case 6:
    case 7:
    case 8:
    case 9: {
      // With three boards the middle one sits on the origin, so each gap runs from half its height
      // to the outer board: 20 to 100 for H = 40 and a gap of 80.
      const bool three = layout.Layout == 7 || layout.Layout == 9;
      if (!turned) {
        horizontal(1, "b", xmin, xmax, ymax + o);
        vertical(-1, "h", ymax - H(1), ymax, xmax + o);
        if (three) {
          vertical(-1, "a", ymin + H(1), -H(1) / 2, xmax + o);
          vertical(-1, "a", H(1) / 2, ymax - H(1), xmax + o);
        } else {
          vertical(-1, "a", ymin + H(1), ymax - H(1), xmax + o);
        }
      } else {
        vertical(1, "b", ymin, ymax, xmin - o);
        horizontal(1, "h", xmin, xmin + H(1), ymax + o);
        if (three) {
          horizontal(1, "a", xmin + H(1), -H(1) / 2, ymax + o);
          horizontal(1, "a", H(1) / 2, xmax - H(1), ymax + o);
        } else {
          horizontal(1, "a", xmin + H(1), xmax - H(1), ymax + o);
        }
      }
      break;
    }
    case kTimberLayoutK: {
      // The single board has no lamella edges to measure, so t is taken from Ft and marked at one
      // outer face, while n×t spans the whole extent.
      const double t = section.Profiles[0]->Ft;
      if (!turned) {
        horizontal(1, "h", xmin, xmax, ymax + o);
        vertical(1, "t", ymax - t, ymax, xmin - o);
        vertical(-1, "n×t", ymin, ymax, xmax + o);
      } else {
        vertical(1, "h", ymin, ymax, xmin - o);
        horizontal(-1, "t", xmin, xmin + t, ymin - o);
        horizontal(1, "n×t", xmin, xmax, ymax + o);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace framecalc::sections
