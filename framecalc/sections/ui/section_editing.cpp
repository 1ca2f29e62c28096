/*
 * Does the geometry, weld upkeep and text formatting behind editing one section: stepping and
 * snapping coordinates, turning and mirroring profiles, picking by point. The functions keep no
 * state of their own and work on the section, profile or values passed in, except
 * RemoveEmptySection, which changes the shared section table. Code that alters a profile's
 * placement ends by calling PlacedProfileOutline on it. Mirroring a profile or changing its anchor
 * leaves the welds alone, so bringing them back in line is a separate call to UpdateWelds or
 * DropLooseWelds.
 */
#include "framecalc/sections/ui/section_editing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections {

// Step indexes run in a ring from 1 to 6; an index of 0 also lands on 1 here.
std::uint8_t NextStepIndex(std::uint8_t index) { return index >= 6 ? 1 : static_cast<std::uint8_t>(index + 1); }

std::uint8_t PrevStepIndex(std::uint8_t index) { return index <= 1 ? 6 : static_cast<std::uint8_t>(index - 1); }

// Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
long long RoundHalfEven(double v) { return std::llrint(std::nearbyint(v)); }

// The grid is counted from origin, not from zero: value 7, origin 1, step 5 gives 1.2 steps,
// rounded to 1, hence 6. The step must not be zero.
double SnapToStep(double value, double origin, double step) {
  return origin + static_cast<double>(RoundHalfEven((value - origin) / step)) * step;
}

namespace {

// Compares d with its nearest multiple of s through FloatSign, so that inexact division does not
// decide whether d is on the grid.
bool OnSectionStepGrid(double d, double s) {
  const double k = static_cast<double>(RoundHalfEven(d / s));
  return kernel::FloatSign(k * s - d) == 0;
}

}  // namespace

// From a grid value goes one full step down, otherwise to the next multiple below. Truncation goes
// toward zero, so negative values need the extra step: with s = 5, 7 gives 5 and -7 gives -10.
double StepDownTarget(double d, double s) {
  if (OnSectionStepGrid(d, s)) return d - s;
  const double t = std::trunc(d / s);
  return d >= 0 ? t * s : (t - 1) * s;
}

// Mirror case of StepDownTarget: with s = 5, 7 gives 10 and -7 gives -5, where truncation alone
// already rounds up.
double StepUpTarget(double d, double s) {
  if (OnSectionStepGrid(d, s)) return d + s;
  const double t = std::trunc(d / s);
  return d > 0 ? (t + 1) * s : t * s;
}

// Keeps the last value smaller than x, which is the nearest one only if the chain is ascending.
// Returns x itself when nothing lies below.
double PrevCoordBelow(const std::vector<double>& chain, double x) {
  double below = x;
  for (const double v : chain) {
    if (v < x) below = v;
  }
  return below;
}

double NextCoordAbove(const std::vector<double>& chain, double x) {
  for (const double v : chain) {
    if (v > x) return v;
  }
  return x;
}

// Keeps the sign of the angle: 725 gives 5 and -450 gives -90.
double DropWholeTurns(double fi) { return fi - std::trunc(fi / 360) * 360; }

void RotateSectionAbout(TPrzekroj& section, double ox, double oy, double angle) {
  const double a = angle * kernel::kDegToRad;
  const double c = std::cos(a);
  const double s = std::sin(a);
  // Both differences are taken before x is overwritten, since the new y needs the old x. With a 90
  // degree angle about (0, 0), the point (1, 0) goes to (0, 1).
  auto turn = [&](double& x, double& y) {
    const double dx = x - ox;
    const double dy = y - oy;
    x = ox + c * dx - s * dy;
    y = oy + s * dx + c * dy;
  };
  for (auto& p : section.Profiles) {
    turn(p->Fx, p->Fy);
    p->Ffi = DropWholeTurns(p->Ffi + angle);
    PlacedProfileOutline(*p);
  }
  for (auto& w : section.Welds) turn(w->X, w->Y);
}

TOutline PlacedProfileOutline(TProfil& profile) {
  TOutline o;
  profile.GetOutline(o);
  profile.PlaceOutline(o);
  return o;
}

int AnchorCount(TProfil& profile) { return std::max(PlacedProfileOutline(profile).N - 6, 1); }

// Reflects about the vertical line through the anchor: with FKotwicaX at 10, an Fx of 14 becomes
// 6. The profile is placed first because FKotwicaX is read here, and again afterwards with the new
// values.
void MirrorProfile(TProfil& profile) {
  PlacedProfileOutline(profile);
  profile.Ffi = -profile.Ffi;
  profile.FDxy = -profile.FDxy;
  profile.Fx = 2 * profile.FKotwicaX - profile.Fx;
  profile.FSymetria = !profile.FSymetria;
  PlacedProfileOutline(profile);
}

// Anchors run from 1 to AnchorCount and wrap; a number beyond the count also returns to 1.
void NextAnchor(TProfil& profile) {
  const int n = AnchorCount(profile);
  profile.FKotwica = static_cast<std::uint8_t>(profile.FKotwica >= n ? 1 : profile.FKotwica + 1);
  PlacedProfileOutline(profile);
}

void PrevAnchor(TProfil& profile) {
  const int n = AnchorCount(profile);
  profile.FKotwica = static_cast<std::uint8_t>(profile.FKotwica <= 1 ? n : profile.FKotwica - 1);
  PlacedProfileOutline(profile);
}

void DropLooseWelds(TPrzekroj& section) {
  // Runs backwards so that erasing does not shift the welds still to be checked.
  for (std::size_t i = section.Welds.size(); i-- > 0;) {
    if (!section.Welds[i]->FindJoinedProfiles(section))
      section.Welds.erase(section.Welds.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Proposes welds at the corners of current and at other profiles' corners lying on its edge, then
// filters them. With a null current it only cleans up the existing welds.
void UpdateWelds(TPrzekroj& section, TProfil* current) {
  if (current != nullptr) {
    const TOutline p = PlacedProfileOutline(*current);
    for (int k = 3; k <= p.N - 6; ++k) section.Welds.push_back(std::make_unique<TSpaw>(p[k].x, p[k].y));
    for (auto& q : section.Profiles) {
      if (q.get() == current) continue;
      const TOutline o = PlacedProfileOutline(*q);
      for (int k = 3; k <= o.N - 6; ++k) {
        if (current->IsOnEdge(o[k].x, o[k].y)) section.Welds.push_back(std::make_unique<TSpaw>(o[k].x, o[k].y));
      }
    }
  }
  // Loose welds go before the duplicate check, so that one cannot displace a joined weld close to
  // it.
  DropLooseWelds(section);
  auto& w = section.Welds;
  for (std::size_t i = w.size(); i-- > 1;) {
    for (std::size_t j = 0; j < i; ++j) {
      const double dx = w[j]->X - w[i]->X;
      const double dy = w[j]->Y - w[i]->Y;
      // Welds at most 2 apart count as one, and the later in the list goes, so existing welds win
      // over those just added. Offsets (2, 0) give 4 and merge; (2, 1) give 5 and stay.
      if (dx * dx + dy * dy <= 4) {
        w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

// Returns whether the section changed. A new weld is snapped before the join test, and one that
// joins nothing is discarded.
bool ToggleWeld(TPrzekroj& section, double x, double y, double radius) {
  for (std::size_t i = 0; i < section.Welds.size(); ++i) {
    if (std::hypot(section.Welds[i]->X - x, section.Welds[i]->Y - y) < radius) {
      section.Welds.erase(section.Welds.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  auto weld = std::make_unique<TSpaw>(x, y);
  weld->SnapToNearestCorner(section);
  if (!weld->FindJoinedProfiles(section)) return false;
  section.Welds.push_back(std::move(weld));
  return true;
}

// remainingData holds the original indexes of the surviving rows, in ascending order. The result
// gives positions in the already shortened list: 4 profiles with {0, 2} left yield {1, 2}, meaning
// originals 1 and 3. They must therefore be erased one by one in this order.
std::vector<int> DeletionWalk(int profileCount, const std::vector<std::intptr_t>& remainingData) {
  std::vector<int> removed;
  int count = profileCount;
  std::intptr_t i = 0;
  int j = 0;
  while (j < count) {
    if (j < static_cast<int>(remainingData.size()) && remainingData[static_cast<std::size_t>(j)] == i) {
      ++j;
    } else {
      removed.push_back(j);
      --count;
    }
    ++i;
  }
  return removed;
}

void ApplyDeletionWalk(TPrzekroj& section, const std::vector<std::intptr_t>& remainingData) {
  for (const int j : DeletionWalk(section.ProfileCount(), remainingData))
    section.Profiles.erase(section.Profiles.begin() + j);
}

std::vector<int> ProfileListTabStops(int pixelsPerInch) {
  // At 96 pixels per inch k is 1; at 192 it is 1.5, which rounds to 2 and doubles the stops.
  const int k = static_cast<int>(RoundHalfEven(1 + (pixelsPerInch - 96) / 192.0));
  return {16 * k, 92 * k, 108 * k};
}

std::string ProfileTitle(const TProfil& profile) {
  char letter = profile.FKsztalt;
  // Adding 32 turns an ASCII capital into its small letter, marking profiles with a negative
  // FPole.
  if (profile.FPole < 0) letter = static_cast<char>(letter + 32);
  return std::string(1, letter) + " " + kernel::TrimStr(profile.FNazwa);
}

std::string ProfileListLine(const TProfil& profile, int number) {
  const double material = profile.FMaterial != nullptr ? profile.FMaterial->FNumer : 0;
  return kernel::FloatToText(3, 0, number) + "\t" + ProfileTitle(profile) + "\t" + kernel::FloatToText(4, 0, material);
}

std::string MaterialTitle(const TMaterial* material) {
  if (material == nullptr) return {};
  return kernel::FloatToText(3, 0, material->FNumer) + " " + material->FNazwa;
}

// Shifts a range centred on zero into coordinates relative to origin: 1000 and 100 give -600 to
// 400.
CoordinateRange CoordinateLimits(double maxWorld, double origin) {
  return {-maxWorld / 2 - origin, maxWorld / 2 - origin};
}

int NeighbourFreeSection(int current, int count, bool forward, const std::function<std::uint8_t(int)>& kindOf) {
  int n = current;
  // The try count bounds the search when no section is free; the numbers wrap between 1 and count.
  for (int tries = 0; tries < count; ++tries) {
    if (forward) n = n >= count ? 1 : n + 1;
    else n = n <= 1 ? count : n - 1;
    if (kindOf(n) == kSectionFree) return n;
  }
  return current;
}

std::string SectionDefinitionCaption(int number, const std::string& name) {
  return kernel::LoadResText(129) + "  " + kernel::FloatToText(6, 0, number) + "  " + name;
}

// Candidates are each profile's nearest outline point, its reference point and (0, 0). An empty
// section thus yields (0, 0), and on a tie the earlier candidate stays.
NearPoint NearestOriginCandidate(TPrzekroj& section, double x, double y) {
  NearPoint best{0, 0, std::numeric_limits<double>::max()};
  for (auto& p : section.Profiles) {
    std::uint8_t number = 0;
    double nx = 0, ny = 0;
    const double d = p->DistanceToPoint(number, nx, x, y, ny);
    if (d < best.Distance) best = {nx, ny, d};
    const double r = std::hypot(p->Fx - x, p->Fy - y);
    if (r < best.Distance) best = {p->Fx, p->Fy, r};
  }
  const double o = std::hypot(x, y);
  if (o < best.Distance) best = {0, 0, o};
  return best;
}

// Where profiles overlap, the one whose outline is nearest to the point wins. The result is null
// when none contains it, and the section keeps ownership.
TProfil* PickProfile(TPrzekroj& section, double x, double y) {
  TProfil* best = nullptr;
  double bestDistance = std::numeric_limits<double>::max();
  for (auto& p : section.Profiles) {
    if (!p->ContainsPoint(x, y)) continue;
    std::uint8_t number = 0;
    double nx = 0, ny = 0;
    const double d = p->DistanceToPoint(number, nx, x, y, ny);
    if (d < bestDistance) {
      bestDistance = d;
      best = p.get();
    }
  }
  return best;
}

bool RemoveEmptySection(int n, const std::function<void(int removed, int oldCount)>& barsRenumber) {
  TPrzekroj* s = SectionTable().Get(n);
  if (s == nullptr || n > SectionCount() || !s->Profiles.empty()) return false;
  // Read before the removal, because the callback needs the count as it was: removing 2 of 5
  // passes (2, 5).
  const int oldCount = SectionCount();
  SectionTable().Remove(n);
  if (barsRenumber) barsRenumber(n, oldCount);
  return true;
}

}  // namespace framecalc::sections
