/*
 * Lays out the fasteners of the packs and gussets that join the branches of spaced members, and
 * checks these joints. GussetFastenerStep and PackFastenerStep get the least spacings, fit rows to
 * them and store the grid, its sum of squared distances, the spacer's section values and the
 * fastener strengths in the results. SpacerCheck then turns the shear at a point into forces on
 * one spacer and compares them with those values, so the matching step has to run first.
 * SpacedFactors supplies eta and lambda1, which the compression check needs for its slenderness.
 * The steps also write corrected row counts back into the input data.
 */
#include "timbdes/checks/spaced_members.h"

#include <algorithm>
#include <cmath>

#include "framecalc/sections/material.h"
#include "timbdes/checks/built_up.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/check_support.h"

namespace timbdes {

using designmodule::TProfil;
using designmodule::TPrzekroj;
using designmodule::TWynikiPreta;

using namespace checks::detail;

namespace {

// More rows than any pack or gusset holds; bounds a layout whose spacing
// is unknown or a damaged request.
constexpr int kMostRows = 1000;
// The fastener force standing for "no fastener to carry it".
constexpr double kNoFastenerForce = 1.0e10;

// The spaces of `spacing` that fit `w`.
int Fit(double w, double spacing) {
  // A spacing of zero, below zero or not a number sets no limit, so the bound is returned.
  // Otherwise whole spaces count: 130 mm at 40 mm gives 3. The bound is applied before the
  // conversion to keep the value within an int.
  if (!(spacing > 0)) return kMostRows;
  return static_cast<int>(std::min(std::floor(w / spacing), static_cast<double>(kMostRows)));
}

// How many trial spacings it takes to cover a1: 70 over 40 gives 2. The result is at least 1,
// which GussetGrid relies on because it divides by it.
int PatternStep(double a1, double trial) {
  if (!(trial > 0) || !(a1 > 0)) return 1;
  return std::max(1, static_cast<int>(std::ceil(a1 / trial)));
}

// The request limits the rows that fit; fewer that fit limit the request.
void Request(int& gaps, std::int32_t& rows) {
  // `rows` is the caller's own value and is changed in place. If 3 spaces fit, a request of 3 rows
  // leaves 2 spaces, while a request of 6 becomes 4 rows. A request of 0 gives -1 spaces, meaning
  // no row at all.
  rows = std::clamp(rows, 0, kMostRows);
  if (rows - 1 < gaps) {
    gaps = rows - 1;
  } else {
    rows = gaps + 1;
  }
}

double SpacingOver(double w, int gaps, double d) {
  // Rounds down to whole mm so the rows stay within the width, and allows at most 20 d: 130 mm
  // over 3 spaces gives 43, but with d = 2 only 40. A single row has spacing 0.
  const double s = gaps >= 1 ? std::floor(w / gaps) : 0;
  return std::min(s, 20 * d);
}

// Guards the grid sizes against a layout without rows, whose Gaps is -1.
int Rows(const TRowLayout& l) { return std::max(l.Gaps + 1, 0); }

// Whether so many fasteners of the kind hold a pack or gusset.
bool TooFewFasteners(std::uint8_t kind, int count) { return kind == 2 ? count < 2 : count < 4; }

}  // namespace

TRowLayout GussetRowsAcross(double h0, double a1, double a2, double a4, double d, std::int32_t& rows) {
  TRowLayout l;
  // An edge distance is kept on both sides. A width of exactly zero still takes one row. A
  // negative one sets TooNarrow but is laid out as zero, so a request for one or more rows ends as
  // a single row.
  double w = h0 - 2 * a4;
  double trial = a1;
  int gaps = 0;
  if (w < 0) {
    w = 0;
    l.TooNarrow = true;
  } else {
    gaps = Fit(w, a1);
    // The wide spacing a1 is tried first, and a2 only if it gives too few rows for the request.
    // With 160 mm free, a1 70 and a2 35, a request of 5 rows fails at 3 and succeeds at a2. The
    // pattern step then becomes 2, so that neighbours in one line stay a1 apart.
    if (gaps < rows - 1) {
      trial = a2;
      gaps = Fit(w, a2);
    }
  }
  l.Step = PatternStep(a1, trial);
  // The spacing of the rows that fit, before the request takes fewer.
  l.Spacing = SpacingOver(w, gaps, d);
  Request(gaps, rows);
  l.Gaps = gaps;
  return l;
}

TRowLayout GussetRowsAlong(double l2, double a1, double a2, double a4, double d, std::int32_t& rows) {
  TRowLayout l;
  double w = l2 - 2 * a4;
  double trial = a1;
  int gaps = 0;
  if (w < 0) {
    w = 0;
    l.TooNarrow = true;
  } else {
    gaps = Fit(w, a1);
    if (gaps < rows - 1) {
      trial = a2;
      gaps = Fit(w, a2);
    }
  }
  // The request is applied before the spacing here, unlike in GussetRowsAcross, so fewer rows
  // spread over the whole width. Where 160 mm would hold 4 spaces and 3 rows are asked for, the
  // spacing is 80 here but 40 there, subject to the limit of 20 d.
  Request(gaps, rows);
  l.Step = PatternStep(a1, trial);
  l.Spacing = SpacingOver(w, gaps, d);
  l.Gaps = gaps;
  return l;
}

// Packs have no staggered pattern: there is one spacing to try, and Step keeps its default of 1.
TRowLayout PackRowsAcross(double b0, double a2, double a4, double d, std::int32_t& rows) {
  TRowLayout l;
  double w = b0 - 2 * a4;
  int gaps = 0;
  if (w < 0) {
    w = 0;
    l.TooNarrow = true;
  } else {
    gaps = Fit(w, a2);
  }
  Request(gaps, rows);
  l.Spacing = SpacingOver(w, gaps, d);
  l.Gaps = gaps;
  return l;
}

TRowLayout PackRowsAlong(double l2, double a1, double a4, double d, std::int32_t& rows) {
  TRowLayout l;
  double w = l2 - 2 * a4;
  int gaps = 0;
  if (w < 0) {
    w = 0;
    l.TooNarrow = true;
  } else {
    gaps = Fit(w, a1);
  }
  Request(gaps, rows);
  l.Spacing = SpacingOver(w, gaps, d);
  l.Gaps = gaps;
  return l;
}

// Steps of 2 both ways give a checkerboard with (0,0), (0,2) and (1,1) set. Steps of 1 and 2 fill
// each row along at every second position across, and steps of 1 both ways fill the grid.
std::vector<std::vector<std::uint8_t>> GussetGrid(const TRowLayout& along, const TRowLayout& across) {
  std::vector<std::vector<std::uint8_t>> grid(static_cast<std::size_t>(Rows(along)),
                                              std::vector<std::uint8_t>(static_cast<std::size_t>(Rows(across))));
  for (int p = 0; p < Rows(along); ++p) {
    for (int q = 0; q < Rows(across); ++q) {
      const bool set = along.Step == across.Step ? std::abs(p - q) % along.Step == 0
                                                 : p % along.Step == 0 && q % across.Step == 0;
      grid[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = set ? 1 : 0;
    }
  }
  return grid;
}

double GridSumR2(const std::vector<std::vector<std::uint8_t>>& grid, const TRowLayout& along,
                 const TRowLayout& across) {
  double sum = 0;
  for (std::size_t p = 0; p < grid.size(); ++p) {
    for (std::size_t q = 0; q < grid[p].size(); ++q) {
      if (!grid[p][q]) continue;
      // Indices are measured from the middle of the full grid, so the layouts passed must be those
      // the grid was made from. Three rows 40 mm apart in a single line give 1600 + 0 + 1600 =
      // 3200 mm².
      sum += Sq((static_cast<double>(p) - along.Gaps / 2.0) * along.Spacing) +
             Sq((static_cast<double>(q) - across.Gaps / 2.0) * across.Spacing);
    }
  }
  return sum;
}

double SpacedEta(std::uint8_t sectionKind, std::uint8_t fastenerKind, int durationClass) {
  // Classes above long-term: medium-term, short-term, instantaneous.
  const bool shorter = durationClass > 1;
  if (HasPacks(sectionKind)) {
    const bool nails = fastenerKind == 0;
    if (shorter) return nails ? 3.0 : 2.5;
    return nails ? 4.0 : 3.5;
  }
  if (HasGussets(sectionKind)) return shorter ? 4.5 : 6.0;
  return 1.0;
}

// A rectangle's radius of gyration is its height over the root of 12. Half a metre between packs
// and 50 mm of height give 3.464 * 500 / 50 = 34.6. A height of zero gives 0.
double BranchSlenderness(double l1, double h0) { return h0 > 0 ? std::sqrt(12.0) * l1 * 1000 / h0 : 0; }

double BranchAxisDistance(const TPrzekroj& section) {
  if (section.Profiles.Count() == 0) return 0;
  const TProfil& first = *section.Profiles.GetItem(0);
  // The centroid is in cm and the profile positions in mm, hence the factor 10.
  const double distance = std::hypot(first.Position.X - 10 * section.Xc, first.Position.Y - 10 * section.Yc);
  const int branches = ThreeSpacedBranches(section.Kind) ? 3 : 2;
  // Takes the first profile for an outer branch of a symmetric section. With two branches its
  // distance to the centroid is half the axis distance, with three it is the whole: 60 mm gives
  // 120 or 60.
  return 2 * distance / (branches - 1);
}

// --- the engine's side ---

void TCheckEngine::GussetFastenerStep() {
  TWynikiWym& r = results_;
  TDane& d = *state_.Dane;
  const TPrzekroj& sa = SectionA();
  const TPrzekroj& sb = SectionB();
  // Both ends are needed below. If either has no profile, the step ends and the earlier results
  // stay as they are.
  if (sa.Profiles.Count() == 0 || sb.Profiles.Count() == 0) return;
  const TProfil& pa = *sa.Profiles.GetItem(0);
  const TProfil& pb = *sb.Profiles.GetItem(0);
  // The smaller dimension of the two end sections is used, so the rows fit along the whole bar.
  const double h0 = std::min(pa.Height, pb.Height);
  const double b0 = std::min(pa.Width, pb.Width);
  const double rhoK = sa.Material ? sa.Material->FRoK : 0;
  const std::uint8_t kind = d.RodzLaczP;
  if (fasteners_ && fasteners_->CheckFastenerDiameter(kind, d.D_laczP, d.L_laczP, rhoK, pa.Width, d.T_przew,
                                                      d.T_przew)) {
    state_.Status.SetStatusText(kTextFastenerTooThick);
    state_.PackFastenerDiameterRed = true;
  }
  // Has to come before the layout, which works with these distances. Without a fastener source the
  // distances already in the results are used.
  if (fasteners_) fasteners_->MinFastenerSpacing(kind, d.D_laczP, rhoK, true, false, r.a1, r.a2, r.a3, r.a4);

  // The row count in the input data is passed by reference, so a request that does not fit is
  // lowered there as well.
  const TRowLayout across = GussetRowsAcross(h0, r.a1, r.a2, r.a4, d.D_laczP, d.M_laczP);
  if (across.TooNarrow) state_.Status.SetStatusText(kTextMembersTooNarrow);
  const TRowLayout along = GussetRowsAlong(d.Bprzew, r.a1, r.a2, r.a4, d.D_laczP, d.N_laczP);
  if (along.TooNarrow) state_.Status.SetStatusText(kTextSpacersTooNarrow);
  r.FastenerGrid = GussetGrid(along, across);
  r.SAlong = along.Spacing;
  r.SAcross = across.Spacing;

  if (fasteners_) {
    r.Fastener = TFastenerValues{};
    r.Fastener.T1 = d.T_przew;
    r.Fastener.T2 = b0;
    fasteners_->FastenerStrengthParams(kind, kind == 2, rhoK >= 500, 90, d.D_laczP, d.L_laczP, rhoK, r.Kmod,
                                       r.Fastener);
  }
  r.SumR2 = GridSumR2(r.FastenerGrid, along, across);
  r.HalfAlong = along.Gaps * along.Spacing / 2;
  r.HalfAcross = across.Gaps * across.Spacing / 2;
  // The modulus of the gusset as an upright rectangle, from mm³ to cm³: 200 mm by 12 mm gives 200
  // * 200 * 12 / 6 * 0.001 = 80. The area below it goes from mm² to cm²: 24.
  r.Wp = d.Bprzew * d.Bprzew * d.T_przew / 6 * 0.001;
  r.Ap = d.Bprzew * d.T_przew * 0.01;

  double widestGap = 0;
  for (const TPrzekroj* s : {&sa, &sb}) {
    const double h = s->Profiles.GetItem(0)->Height;
    const double a = BranchAxisDistance(*s);
    // The clear gap in branch heights: axes 300 mm apart with branches of 60 mm give 4. For
    // gussets, values above 3 and up to 6 pass without a message.
    const double g = a / h - 1;
    if (g <= 3 || g > 6) state_.Status.SetStatusText(kTextBranchSpacing);
    widestGap = std::max(widestGap, a - h);
  }
  if (widestGap * 2 > d.Bprzew) state_.Status.SetStatusText(kTextSpacersTooNarrow);

  r.FastenerCount = 0;
  // Only the set positions of the staggered grid hold a fastener, so they are counted one by one;
  // rows times columns would be too many.
  for (const auto& row : r.FastenerGrid) r.FastenerCount += static_cast<std::int32_t>(std::count(row.begin(), row.end(), 1));
  if (TooFewFasteners(kind, r.FastenerCount)) state_.Status.SetStatusText(kTextTooFewSpacerFasteners);
}

void TCheckEngine::PackFastenerStep() {
  TWynikiWym& r = results_;
  TDane& d = *state_.Dane;
  const TPrzekroj& sa = SectionA();
  const TPrzekroj& sb = SectionB();
  if (sa.Profiles.Count() == 0 || sb.Profiles.Count() == 0) return;
  const TProfil& pa = *sa.Profiles.GetItem(0);
  const TProfil& pb = *sb.Profiles.GetItem(0);
  const double h0Min = std::min(pa.Height, pb.Height);
  const double h0Max = std::max(pa.Height, pb.Height);
  // The clear gap between the branches at section B, which is the thickness the pack has to fill.
  const double tp = BranchAxisDistance(sb) - pb.Height;
  const double rhoK = sa.Material ? sa.Material->FRoK : 0;
  const std::uint8_t kind = d.RodzLaczP;
  if (fasteners_ &&
      fasteners_->CheckFastenerDiameter(kind, d.D_laczP, d.L_laczP, rhoK, h0Max, h0Max, h0Min)) {
    state_.Status.SetStatusText(kTextFastenerTooThick);
    state_.PackFastenerDiameterRed = true;
  }
  // A nail reaches 12 d into the far branch.
  if (kind == 0 && 12 * d.D_laczP > d.L_laczP - h0Max) d.L_laczP = 12 * d.D_laczP + h0Max;
  if (fasteners_) fasteners_->MinFastenerSpacing(kind, d.D_laczP, rhoK, false, false, r.a1, r.a2, r.a3, r.a4);

  const double bMin = std::min(pa.Width, pb.Width);
  // A pack counts as wide as the narrower branch, so bMin takes the place that the gusset's
  // thickness has in GussetFastenerStep.
  r.Wp = d.Bprzew * d.Bprzew * bMin / 6 * 0.001;
  r.Ap = d.Bprzew * bMin * 0.01;
  const TRowLayout across = PackRowsAcross(bMin, r.a2, r.a4, d.D_laczP, d.M_laczP);
  if (across.TooNarrow) state_.Status.SetStatusText(kTextMembersTooNarrow);
  const TRowLayout along = PackRowsAlong(d.Bprzew, r.a1, r.a4, d.D_laczP, d.N_laczP);
  if (along.TooNarrow) state_.Status.SetStatusText(kTextSpacersTooNarrow);
  r.SAlong = along.Spacing;
  r.SAcross = across.Spacing;
  r.FastenerGrid.assign(static_cast<std::size_t>(Rows(along)),
                        std::vector<std::uint8_t>(static_cast<std::size_t>(Rows(across)), 1));

  if (fasteners_) {
    r.Fastener = TFastenerValues{};
    // The nails are driven through a branch into the pack: the branch is
    // on the head's side, the pack takes the point.
    r.Fastener.T1 = h0Min;
    // With no gap to take a thickness from, the branch height stands in so that the strength is
    // not worked out for a part of zero thickness.
    r.Fastener.T2 = Sign5(tp) != 0 ? tp : h0Min;
    fasteners_->FastenerStrengthParams(kind, kind == 2, rhoK >= 500, 0, d.D_laczP, d.L_laczP, rhoK, r.Kmod,
                                       r.Fastener);
    // The axial strength is found for packs only. SpacerCheck sets it against F1x, the pull that
    // the moment puts on the outer fasteners.
    r.Axial = fasteners_->AxialFastenerStrength(kind, r.Kmod, rhoK, h0Min, d.L_laczP, d.D_laczP);
  }
  // Each fastener counts once, by its distance along the bar.
  const int n = Rows(along), m = Rows(across);
  double sum = 0;
  for (int p = 0; p < n; ++p) sum += Sq((p - (n - 1) / 2.0) * along.Spacing);
  // The sum over one line along the bar is multiplied by the number of lines. Three rows 50 mm
  // apart in two lines give 2 * (2500 + 0 + 2500) = 10000 mm².
  r.SumR2 = m * sum;
  r.HalfAlong = (n - 1) * along.Spacing / 2;
  r.FastenerCount = n * m;

  double largestRatio = 0, widestGap = 0;
  for (const TPrzekroj* s : {&sa, &sb}) {
    const double h = s->Profiles.GetItem(0)->Height;
    const double a = BranchAxisDistance(*s);
    largestRatio = std::max(largestRatio, a / h - 1);
    widestGap = std::max(widestGap, a - h);
  }
  // Packs have only an upper limit of 3 for the gap ratio, and the width they need is 1.5 times
  // the widest gap instead of 2.
  if (largestRatio > 3) state_.Status.SetStatusText(kTextBranchSpacing);
  if (widestGap * 1.5 > d.Bprzew) state_.Status.SetStatusText(kTextSpacersTooNarrow);
  if (TooFewFasteners(kind, r.FastenerCount)) state_.Status.SetStatusText(kTextTooFewSpacerFasteners);
}

void TCheckEngine::SpacedFactors() {
  TWynikiWym& r = results_;
  const TDane& d = *state_.Dane;
  const TPrzekroj& sa = SectionA();
  const TPrzekroj& sb = SectionB();
  r.eta = SpacedEta(sa.Kind, d.RodzLaczP, d.KlasaTrwania);
  // Cleared before the early return, so that a section without profiles does not keep the
  // slenderness of an earlier run.
  r.lambda1 = 0;
  if (sa.Profiles.Count() == 0 || sb.Profiles.Count() == 0) return;
  // The thinner end governs, as the smaller height gives the larger slenderness.
  const double h0 = std::min(sa.Profiles.GetItem(0)->Height, sb.Profiles.GetItem(0)->Height);
  r.lambda1 = BranchSlenderness(d.Lprzew, h0);
}

double TCheckEngine::SpacerCheck(const TWynikiPreta& res, int i, int j, double x, TWynikiWym& r) {
  TPacksBlock& b = r.Packs;
  if (!Build(false, x)) return 0;
  PointForcesAt(res, i, b.Forces, working_.Section(), j, x);
  TBuiltUpShearBlock shear;
  // The shear forces per axis come from the jointed-section check. Its block is local, and just
  // the values needed here are copied into the spacer's results.
  JointedShearCheck(res, i, j, x, r, shear);
  b.V1 = shear.Branches.V1;
  b.V2 = shear.Branches.V2;
  b.Vd1 = shear.Vd1;
  b.Vd2 = shear.Vd2;
  b.Lambda1 = shear.Lambda1;
  b.Kc1 = shear.Kc1;
  b.Lambda2 = shear.Lambda2;
  b.Kc2 = shear.Kc2;
  const TPrzekroj& s = working_.Section();
  const std::uint8_t kind = s.Kind;
  const bool three = ThreeSpacedBranches(kind);
  const bool gussets = HasGussets(kind);
  b.a = BranchAxisDistance(s);
  // The shear force over one spacer distance, divided by the lever arm of the branches: 6 kN, 0.5
  // m and 120 mm give 25 kN. Three branches halve it, and gussets halve it again, so a gusset
  // between three branches takes 6.25 kN.
  b.T = (std::fabs(b.V1) + b.Vd1) * state_.Dane->Lprzew * 1000 / b.a;
  if (three) b.T /= 2;
  if (gussets) b.T /= 2;
  // In kNm. For two branches 25 kN at 120 mm gives 25 * 0.12 * 0.5 = 1.5; for three the halved
  // force and the factor 2/3 give 1.0.
  b.M = b.T * b.a * 0.001 * (three ? 2.0 / 3 : 0.5);
  b.Sigma = b.M / r.Wp * 1000;
  b.Tau = 1.5 * b.T / r.Ap * 10;

  const bool noSpread = Sign5(r.SumR2) == 0;
  if (noSpread) state_.Status.SetStatusText(kTextTooFewSpacerFasteners);
  b.F1x = 0;
  if (!gussets) {
    b.F1 = r.FastenerCount > 0 ? std::fabs(b.T) / r.FastenerCount * 1000 : kNoFastenerForce;
    // In N, like F1. An outer row 50 mm from the centre with 1.5 kNm and a sum of 10000 mm² gives
    // 50 * 1.5 / 10000 * 1e6 = 7500.
    b.F1x = noSpread ? kNoFastenerForce : std::fabs(r.HalfAlong * b.M) / r.SumR2 * 1e6;
  } else if (noSpread) {
    b.F1 = kNoFastenerForce;
  } else {
    // The corner fastener takes its direct share plus the moment's part in the same direction, and
    // `w` is the moment's part at right angles to it. Both are in kN until the last step. A sum
    // other than zero implies at least one fastener, so the count can be divided by.
    const double v = b.T / r.FastenerCount + r.HalfAcross * b.M / r.SumR2 * 1000;
    const double w = r.HalfAlong * b.M / r.SumR2 * 1000;
    b.F1 = std::hypot(v, w) * 1000;
  }

  b.Utilisation = 0;
  b.Value = 0;
  b.Part = 0;
  const double rd = r.Fastener.Rd;
  b.FastenerRatio = 0;
  if (gussets) {
    b.FastenerRatio = b.F1 / rd;
    if (b.F1 / rd > 0) {
      b.Utilisation = b.F1 / rd;
      b.Value = b.F1;
    }
  } else {
    const double rxd = r.Axial.Rxd;
    const bool nails = state_.Dane->RodzLaczP == 0;
    // Nails add the two ratios, other fasteners add their squares: 0.5 and 0.4 give 0.9 or 0.41.
    const double u = nails ? b.F1 / rd + b.F1x / rxd : Sq(b.F1 / rd) + Sq(b.F1x / rxd);
    b.FastenerRatio = u;
    if (u > b.Utilisation) {
      b.Utilisation = u;
      // Packs report the combined ratio as the value, because two forces are involved; gussets
      // report the force F1.
      b.Value = u;
    }
  }
  // Part records what governs: 0 the fasteners, 1 bending and 2 shear of the spacer. The
  // comparison is strict, so the earlier part keeps its place when two are equal, and Value always
  // belongs to the part recorded.
  if (b.Sigma / r.fmd > b.Utilisation) {
    b.Utilisation = b.Sigma / r.fmd;
    b.Value = b.Sigma;
    b.Part = 1;
  }
  if (b.Tau / r.fvd > b.Utilisation) {
    b.Utilisation = b.Tau / r.fvd;
    b.Value = b.Tau;
    b.Part = 2;
  }
  return b.Utilisation;
}

}  // namespace timbdes
