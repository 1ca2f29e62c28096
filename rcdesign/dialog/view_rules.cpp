/*
 * Answers the questions the design views ask about sections, edges, bars and keys, from the
 * arguments alone and without state of its own. Searches return a pointer into the given
 * collection or an index into the given list, usable only while that collection stays unchanged.
 * Finding nothing is a normal result: null, -1 or an empty value. Only ToggleLoadGroupLetter()
 * writes to an argument.
 */
#include "rcdesign/dialog/view_rules.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

// The best distance starts at the tolerance, so a section exactly that far away still counts; of
// two equally near the later one wins.
const TPrzekWym* NearestDesignSection(const TPCollection& sections, double p, double tolerance) {
  const TPrzekWym* best = nullptr;
  double bestDistance = tolerance;
  for (const auto& s : sections) {
    const double d = std::fabs(s->Position - p);
    if (d <= bestDistance) {
      best = s.get();
      bestDistance = d;
    }
  }
  return best;
}

// Multiplying by the direction makes distances on the wanted side positive. From p = 0.5 with
// direction -1, sections at 0.2, 0.4 and 0.7 give 0.3, 0.1 and -0.2, so 0.4 is chosen.
const TPrzekWym* NeighbourDesignSection(const TPCollection& sections, double p, int direction) {
  const TPrzekWym* best = nullptr;
  for (const auto& s : sections) {
    const double ahead = (s->Position - p) * direction;
    // Exactly a thousandth away (as decimals give it) is not a neighbour.
    if (!(ahead > 0.001 + 1e-9)) continue;
    if (best == nullptr || ahead < (best->Position - p) * direction) best = s.get();
  }
  return best;
}

// On a bar running right to left (cosA = -1) the Right key gives -1, toward end A. A horizontal
// key takes precedence over a vertical one.
int DirectionAlongBar(int keyDx, int keyDy, double cosA, double sinA) {
  return keyDx != 0 ? keyDx * fk::FloatSign(cosA) : keyDy * fk::FloatSign(sinA);
}

bool ToggleLoadGroupLetter(LoadSetPair& set, int key, bool shift, std::uint32_t available) {
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  // Codes 64 to 95 keep the shift within 0 to 31, the bits of the mask; 'C' (67) gives bit 3.
  if (key < 64 || key > 95) return false;
  const std::uint32_t bit = 1u << (key - 64);
  if ((available & bit) == 0) return false;
  if (!shift) {
    set.Id1 ^= bit;
    return true;
  }
  if ((set.Id1 & bit) == 0) return false;
  set.Id2 ^= bit;
  return true;
}

// Expects an angle from -180 to 180 and splits it into 45 degree sectors: 30 gives 1, -30 gives 2
// and 90 gives 3. Exactly 22.5 still counts as 0.
int ZoneResizeCursor(double a) {
  const double m = std::fabs(a);
  if (m <= 22.5 || m >= 157.5) return 0;
  if ((a > 22.5 && a < 67.5) || (a > -157.5 && a < -112.5)) return 1;
  if ((a > -67.5 && a < -22.5) || (a > 112.5 && a < 157.5)) return 2;
  return 3;
}

// A length of 6 and a largest value of 120 give 0.3 * 6 / 120 = 0.015. An infinite or NaN value
// gives 0 as well.
double DiagramScale(double length, double largestAbs) {
  return std::fabs(largestAbs) < 0.001 || !std::isfinite(largestAbs) ? 0 : 0.3 * length / std::fabs(largestAbs);
}

// With lastOuter 3, stepping on from 3 gives 0 and back from 0 gives 3. From -1, no current edge,
// the steps lead to 0 and to 3.
int StepEdge(int current, int lastOuter, int direction) {
  if (lastOuter < 0) return current;
  int next = current + direction;
  if (next > lastOuter) next = 0;
  if (next < 0) next = lastOuter;
  return next;
}

int LastOuterEdgeIndex(const TEdgeList& edges) {
  int last = -1;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i)
    if (edges[static_cast<std::size_t>(i)]->Part == 0) last = i;
  return last;
}

std::optional<int> PickBar(const TZCollection& bars, double x, double y, double tolerance) {
  std::optional<int> best;
  double bestDistance = 0;
  int i = 0;
  for (const auto& b : bars) {
    // Distance to the rim, negative inside: 4 mm from the centre of a 20 mm bar it is -6. Where
    // circles overlap, the bar with the smallest value wins.
    const double d = std::hypot(b->Centre.x - x, b->Centre.y - y) - std::fabs(b->Diameter) / 2;
    if (b->Present != 0 && d <= tolerance && (!best || d < bestDistance)) {
      best = i;
      bestDistance = d;
    }
    // Bars that are not present are counted too, so the result stays an index into the whole
    // collection.
    ++i;
  }
  return best;
}

std::vector<int> BarsInBand(const TZCollection& bars, double x1, double y1, double x2, double y2) {
  std::vector<int> out;
  // Dragged toward the upper left: an empty band.
  if (x2 < x1 && y2 > y1) return out;
  // The corners are sorted, so the other drag directions work too. Only a bar's centre counts, and
  // the border belongs to the band.
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double low = std::min(y1, y2), high = std::max(y1, y2);
  int i = 0;
  for (const auto& b : bars) {
    if (b->Present != 0 && b->Centre.x >= left && b->Centre.x <= right && b->Centre.y >= low && b->Centre.y <= high)
      out.push_back(i);
    ++i;
  }
  return out;
}

// Bars of 20 and 12 mm reach 16 mm, so centres 16 mm apart already collide. FloatSign() decides
// the comparison instead of a bare one.
bool BarCollides(const TPretZbr& a, const TPretZbr& b, double gap) {
  const double reach = (std::fabs(a.Diameter) + std::fabs(b.Diameter)) / 2 + gap;
  return fk::FloatSign(std::hypot(a.Centre.x - b.Centre.x, a.Centre.y - b.Centre.y) - reach) <= 0;
}

std::optional<int> PickEdge(const OutlinePoints& points, const TEdgeList& edges, double x, double y,
                            double tolerance) {
  std::optional<int> best;
  double bestDistance = tolerance;
  for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
    const int v = edges[static_cast<std::size_t>(i)]->Vertex;
    // Outline points are numbered from 1, and an edge needs both v and v + 1 within the array.
    if (v < 1 || v + 1 > kOutlinePointCount) continue;
    const Point2 a = points[static_cast<std::size_t>(v)], b = points[static_cast<std::size_t>(v + 1)];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 <= 0) continue;
    // Inside the circle on the edge as its diameter: between its end points.
    if (!((x - a.x) * (x - b.x) + (y - a.y) * (y - b.y) < 0)) continue;
    // The cross product over the edge's length is the distance from its line: for an edge from (0,
    // 0) to (100, 0) and the point (40, 3) it is 300 / 100 = 3.
    const double d = std::fabs((x - a.x) * dy - (y - a.y) * dx) / std::sqrt(l2);
    // The nearest edge wins, not the first within the tolerance; on a tie the later one does.
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace rcdesign
