/*
 * Walks a bar's loads once and writes, for each load touching the given part, one or more records
 * measured from the part's start. Positions are compared through LoadCutSign, so a load lying
 * within the tolerance of a cut is treated as lying on it. Load values are interpolated at the
 * cuts, and the input loads stay unchanged.
 */
#include "framecalc/model/bar_load_cutting.h"

#include <algorithm>
#include <cmath>

namespace framecalc::model {

namespace {

double RoundLoadCutToHundredth(double x) { return std::round(x / 0.01) * 0.01; }

// A position on a part of length `length`: rounded to 0.01 unless within
// 0.01 of the part's end.
double RoundLoadCutOnPart(double x, double length) {
  // Near the end the exact value is kept, because rounding could push it past the part or leave a
  // gap before the end.
  return std::abs(x - length) >= 0.01 ? RoundLoadCutToHundredth(x) : x;
}

}  // namespace

int LoadCutSign(double d) {
  if (std::abs(d) <= kLoadCutTolerance) return 0;
  return d > 0 ? 1 : -1;
}

std::vector<TObcPretaRec> CutLoadsOnPart(const TLoadList& loads, double l, double s0, double e0, double length,
                                         bool lastPart) {
  std::vector<TObcPretaRec> out;
  auto append = [&](const TObcPretaRec& load, std::uint8_t kind, double a, double b, double p1, double p2) {
    // Starting from a full copy carries over the fields not set here.
    TObcPretaRec copy = load;
    copy.Kind = kind;
    copy.Ao = a;
    copy.Bo = b;
    copy.P1 = p1;
    copy.P2 = p2;
    out.push_back(copy);
  };
  for (const TObcPretaRec& load : loads) {
    const double a = load.Ao;
    const double b = load.Bo;
    switch (load.Kind) {
      case kLoadForce:
      case kLoadMoment: {
        // The part is half-open: a load on the cut between two parts belongs to the later one, so
        // it is not counted twice. The bar's far end has no later part, hence the separate test
        // below.
        const bool inside = LoadCutSign(a - s0) >= 0 && LoadCutSign(a - e0) < 0;
        const bool atBarEnd = LoadCutSign(a - e0) == 0 && lastPart;
        if (!inside && !atBarEnd) break;
        double at = a - s0;
        if (LoadCutSign(at) == 0) at = 0;
        append(load, load.Kind, RoundLoadCutToHundredth(at), length, load.P1, load.P2);
        break;
      }
      case kLoadDistributed:
      case kLoadDistributedX:
      case kLoadDistributedY: {
        if (LoadCutSign(a - e0) >= 0 || LoadCutSign(b - s0) <= 0) break;
        double a1 = RoundLoadCutToHundredth(a - s0);
        double b1 = RoundLoadCutOnPart(b - s0, length);
        double p1 = load.P1;
        double p2 = load.P2;
        if (a1 < 0) {
          // With a load rising from 0 to 8 over 0..4 and a part from 1 to 3, a1 = -1 and b1 = 3,
          // so p1 becomes 1/4 × 8 = 2. The clip at the end then starts from this new p1 and a1: 2
          // + 2/3 × 6 = 6.
          p1 = load.P1 + std::abs(a1) / (b1 - a1) * (load.P2 - load.P1);
          a1 = 0;
        }
        if (b1 > length) {
          p2 = p1 + (length - a1) / (b1 - a1) * (load.P2 - p1);
          b1 = length;
        }
        append(load, load.Kind, a1, b1, p1, p2);
        break;
      }
      case kLoadTrapezoid: {
        // The load rises from 0 at the bar's start to P1 at Ao, stays there to Bo and falls to 0
        // at the bar's end. For length 6, Ao 2, Bo 4, P1 10 and a part from 1 to 5, the pieces are
        // a plateau on 1..3, a rise from 5 to 10 on 0..1 and a fall from 10 to 5 on 3..4.
        const double p = load.P1;
        if (LoadCutSign(a - e0) >= 0) {
          // Within the rising part.
          append(load, kLoadDistributed, 0, length, s0 / a * p, e0 / a * p);
        } else if (LoadCutSign(b - s0) > 0) {
          double a1 = RoundLoadCutToHundredth(a - s0);
          double b1 = RoundLoadCutOnPart(b - s0, length);
          if (a1 < 0) a1 = 0;
          if (LoadCutSign(b1 - length) > 0) b1 = length;
          append(load, kLoadDistributed, a1, b1, p, p);
          if (LoadCutSign(a - s0) > 0) {
            const double top = a - s0;
            append(load, kLoadDistributed, 0,
                   std::abs(top - length) >= 0.01 ? RoundLoadCutToHundredth(top) : length, s0 / a * p, p);
          }
          // Passing this test means Bo lies before the part's end, so l - b is not 0 in the
          // division below.
          if (LoadCutSign(b - e0) < 0) {
            const double from = std::max(RoundLoadCutToHundredth(b - s0), 0.0);
            append(load, kLoadDistributed, from, length, p, (l - e0) / (l - b) * p);
          }
        } else {
          // Within the falling part.
          append(load, kLoadDistributed, 0, length, (l - s0) / (l - b) * p, (l - e0) / (l - b) * p);
        }
        break;
      }
      case kLoadTemperature:
        // A temperature load has no position to cut, so it passes to the part unchanged.
        out.push_back(load);
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace framecalc::model
