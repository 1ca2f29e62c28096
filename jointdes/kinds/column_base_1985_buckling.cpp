/*
 * Works out the buckling factor of a column base that is not in tension. LoadColumnBaseDataPSo
 * takes the active link and needs it to be an evaluator as well; LoadColumnBucklingData then
 * requests buckling values if the source byte calls for them and stores them in the link. The
 * evaluation comes last, so that it follows any update of those values.
 */
#include "jointdes/kinds/column_base_1985_buckling.h"

#include <array>
#include <cmath>
#include <numbers>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "jointdes/kinds/column_base_1985.h"

namespace jointdes::kinds {

namespace fk = framecalc::kernel;

void LoadColumnBucklingData(TPolaczPSo& base, ColumnBucklingLink& link, ColumnBucklingLinkPSo& evaluator) {
  static constexpr std::array<double, 3> kNoBucklingLengths{0, 0, 1e20};
  base.BucklingMoment = 0;
  if (base.N1 > 0) return;  // in tension the factor stays as it was
  std::uint8_t* source = link.SourceByte();
  if (source == nullptr) return;
  const std::int32_t element = link.ElementNumber();
  if (*source == kBucklingFromCode || *source == kBucklingFromAnalysis) {
    const BucklingReply reply = link.Request(element, *source == kBucklingFromCode);
    switch (reply.Result) {
      case BucklingReply::Outcome::Answer:
        link.SetBucklingValues(reply.Values);
        break;
      case BucklingReply::Outcome::NoData:
        // The bar type silences the message alone; the source is still reset, so the next run does
        // not repeat the request.
        if (link.BarTypeCode() != kBarTypeQuiet) {
          const std::uint16_t text = *source == kBucklingFromCode ? kTextNoCodeBucklingLength : kTextNoBucklingLength;
          fk::AppMessageBox(fk::LoadResText(text) + " " + fk::FloatToText(4, 0, element), fk::kMbIconError);
        }
        *source = kBucklingNone;
        link.SetBucklingValues(kNoBucklingLengths);
        break;
      case BucklingReply::Outcome::LinkFailed:
        // Without framecalc this run goes on without buckling lengths; the
        // node's edits stay and the next refresh asks again.
        fk::AppMessageBox(fk::LoadResText(reply.FailureText), fk::kMbIconError);
        link.SetBucklingValues(kNoBucklingLengths);
        break;
    }
  }
  const ColumnSlenderness s = evaluator.EvaluatePSo(base);
  const double alpha = s.AxisAngle * std::numbers::pi / 180;
  // The axis angle weighs the two factors: 0 degrees gives Phi2, 90 degrees gives Phi1.
  base.BucklingFactor = std::fabs(std::sin(alpha) * s.Phi1 + std::cos(alpha) * s.Phi2);
}

void LoadColumnBaseDataPSo(TPolaczPSo& base) {
  ColumnBucklingLink* link = ActiveColumnBucklingLink();
  // A dynamic_cast of a null link gives null, so a missing link also ends in the else branch.
  auto* evaluator = dynamic_cast<ColumnBucklingLinkPSo*>(link);
  if (link != nullptr && evaluator != nullptr) {
    LoadColumnBucklingData(base, *link, *evaluator);
  } else {
    base.BucklingMoment = 0;
  }
}

}  // namespace jointdes::kinds
