/*
 * Finds which steel profiles of a section meet at a weld point, moves the point onto the nearest
 * profile corner and draws it as a small grey disc. Both searches work on outlines rebuilt from
 * the profiles at each call, so Joined keeps its old entries after a profile moves until
 * FindJoinedProfiles runs again. Drawing and the repaint rectangle share one routine, so the two
 * agree.
 */
#include "framecalc/sections/weld.h"

#include <cmath>
#include <limits>

#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"

namespace framecalc::sections {
namespace {

// The stock grey brush.
constexpr platform::Color kGrey = platform::RGB(128, 128, 128);

TOutline PlacedOutline(TProfil& p) {
  TOutline o;
  p.GetOutline(o);
  p.PlaceOutline(o);
  return o;
}

bool IsSteel(const TProfil& p) { return p.FMaterial && p.FMaterial->FRodzaj == kRodzajStal; }

}  // namespace

int SignTol1(double v) {
  if (std::fabs(v) <= 1) return 0;
  return v > 0 ? 1 : -1;
}

bool TSpaw::FindJoinedProfiles(const TPrzekroj& section) {
  Joined.fill(kWeldFree);
  int k = 0;  // entries filled
  int edgeHits = 0;
  int cornerHits = 0;
  // A weld touching more than five profiles keeps the first five.
  const auto record = [&](int index) {
    // Comparing with the last entry alone is enough to drop duplicates, since both searches of one
    // profile finish before the next profile starts.
    if (k > 0 && Joined[static_cast<std::size_t>(k - 1)] == index) return;
    if (k >= kWeldJoinedCount) return;
    Joined[static_cast<std::size_t>(k++)] = static_cast<std::int16_t>(index);
  };

  for (std::size_t index = 0; index < section.Profiles.size(); ++index) {
    TProfil& p = *section.Profiles[index];
    if (!IsSteel(p) || p.FPole < 0) continue;
    const TOutline o = PlacedOutline(p);
    const int n = o.N;

    for (int i = 3; i <= n - 6; ++i) {
      const double ex = o[i + 1].x - o[i].x;
      const double ey = o[i + 1].y - o[i].y;
      const double length = std::hypot(ex, ey);
      // Edges of 1 mm or less are skipped, which also keeps a zero length out of the divisions
      // below.
      if (SignTol1(length) <= 0) continue;
      const double ux = ex / length;
      const double uy = ey / length;
      const double wx = X - o[i].x;
      const double wy = Y - o[i].y;
      const double along = wx * ux + wy * uy;
      const double across = -wx * uy + wy * ux;
      // The tolerance reaches 1 mm past each end: on an edge from (0, 0) to (100, 0) the point
      // (100.8, 0.5) still hits. Stopping at the first hit counts a profile once.
      if (SignTol1(along) >= 0 && SignTol1(along - length) <= 0 && SignTol1(across) == 0) {
        record(static_cast<int>(index));
        ++edgeHits;
        break;
      }
    }

    for (int i = 3; i <= n - 6; ++i) {
      const double dx = o[i].x - X;
      const double dy = o[i].y - Y;
      // Squared distance, so 4 means within 2 mm.
      if (dx * dx + dy * dy <= 4) {
        record(static_cast<int>(index));
        ++cornerHits;
        break;
      }
    }
  }
  return edgeHits > 1 && cornerHits > 0;
}

void TSpaw::SnapToNearestCorner(const TPrzekroj& section) {
  double best = std::numeric_limits<double>::infinity();
  double bestX = X;
  double bestY = Y;
  for (const auto& profile : section.Profiles) {
    const TOutline o = PlacedOutline(*profile);
    for (int i = 3; i <= o.N - 5; ++i) {
      const double d2 = (o[i].x - X) * (o[i].x - X) + (o[i].y - Y) * (o[i].y - Y);
      // The strict comparison keeps the first of equally near corners; X and Y stay untouched
      // until the search ends, because the distances are measured from them.
      if (d2 < best) {
        best = d2;
        bestX = o[i].x;
        bestY = o[i].y;
      }
    }
  }
  X = bestX;
  Y = bestY;
}

platform::Rect TSpaw::SymbolRect() const {
  const auto r = static_cast<std::int32_t>(std::nearbyint(3 * kernel::WorldMapping().WorldTextScale));
  const std::int32_t x = kernel::WorldToDevX(X);
  const std::int32_t y = kernel::WorldToDevY(Y);
  return {kernel::SafeAddInt(x, -r), kernel::SafeAddInt(y, -r), kernel::SafeAddInt(x, r), kernel::SafeAddInt(y, r)};
}

void TSpaw::Draw(platform::Dc& dc) const {
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(1, kGrey));
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Solid(kGrey));
  dc.Ellipse(SymbolRect());
  dc.SelectBrush(oldBrush);
  dc.SelectPen(oldPen);
}

}  // namespace framecalc::sections
