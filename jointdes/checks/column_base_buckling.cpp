/*
 * Refreshes the column's buckling lengths over the link and reduces the slenderness that comes
 * back to one coefficient on the base. The request runs before Evaluate, so the steel record
 * already holds the new lengths, or the replacement ones, when the slenderness is worked out. A
 * base in tension, or one without a link or a steel record, keeps the neutral values.
 */
#include "jointdes/checks/column_base_buckling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/kind_context.h"

namespace jointdes::checks {

namespace fk = framecalc::kernel;

namespace {

constexpr std::array<double, 3> kNoBucklingLengths{0, 0, 1e20};

}  // namespace

bool RequestColumnBucklingLengths(ColumnBucklingLink& link) {
  std::uint8_t* source = link.SourceByte();
  if (source == nullptr) return false;
  const std::int32_t element = link.ElementNumber();
  // A source other than these two asks for nothing and leaves the stored lengths as they are, yet
  // still returns true.
  if (*source == kBucklingFromCode || *source == kBucklingFromAnalysis) {
    const BucklingReply reply = link.Request(element, *source == kBucklingFromCode);
    switch (reply.Result) {
      case BucklingReply::Outcome::Answer:
        link.SetBucklingValues(reply.Values);
        break;
      case BucklingReply::Outcome::NoData:
        // The quiet bar type suppresses the message alone; the source is switched to none either
        // way.
        if (link.BarTypeCode() != kBarTypeQuiet) {
          const std::uint16_t text = *source == kBucklingFromCode ? kTextNoCodeBucklingLength : kTextNoBucklingLength;
          fk::AppMessageBox(fk::LoadResText(text) + " " + fk::FloatToText(4, 0, element), fk::kMbIconError);
        }
        *source = kBucklingNone;
        link.SetBucklingValues(kNoBucklingLengths);
        break;
      case BucklingReply::Outcome::LinkFailed:
        // Without framecalc this check goes on without buckling lengths; the
        // node's edits stay and the next refresh asks again.
        fk::AppMessageBox(fk::LoadResText(reply.FailureText), fk::kMbIconError);
        link.SetBucklingValues(kNoBucklingLengths);
        break;
    }
  }
  return true;
}

// Weighs the two coefficients by the angle of the principal axes: 0° gives Phi2, 90° gives Phi1.
// The absolute value drops the sign an angle in another quadrant would bring.
double BaseBucklingFactor(const ColumnSlenderness& s) {
  const double alpha = s.AxisAngle * std::numbers::pi / 180;
  return std::fabs(std::sin(alpha) * s.Phi1 + std::cos(alpha) * s.Phi2);
}

void LoadColumnBaseData(TPolaczPS& base, ColumnBucklingLink& link) {
  // Reset ahead of the early returns, so that those exits leave neutral values and not the ones of
  // an earlier run.
  base.BucklingMoment = 0;
  base.BucklingFactor = 1.0;
  if (base.N1 > 0) return;  // a column in tension does not buckle
  if (!RequestColumnBucklingLengths(link)) return;
  const ColumnSlenderness s = link.Evaluate(base);
  base.RelSlenderness = std::min(s.Lambda1, s.Lambda2);
  base.BucklingFactor = BaseBucklingFactor(s);
}

void LoadColumnBaseDataPS(TPolaczPS& base, const KindContext& context) {
  if (ColumnBucklingLink* link = context.BucklingLink) {
    LoadColumnBaseData(base, *link);
  } else {
    base.BucklingMoment = 0;
    base.BucklingFactor = 1.0;
  }
}

}  // namespace jointdes::checks
