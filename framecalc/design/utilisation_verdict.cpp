/*
 * Reads the utilisation ratio out of a raw result record and sorts the record into a verdict. The
 * record's size is tested first, so that the reads of flag, label, check number and value stay
 * inside it. The verdict alone then selects the Polish text.
 */
#include "framecalc/design/utilisation_verdict.h"

#include <cmath>
#include <span>

#include "designprotocol/design_items.h"

namespace framecalc::design {

using namespace designprotocol;

double UtilisationValue(const platform::Bytes& record) {
  if (record.size() < kUtilisationValueOffset + 8) return 0;
  return platform::BufferReader(std::span(record).subspan(kUtilisationValueOffset)).F64();
}

TUtilisationVerdict UtilisationVerdict(const platform::Bytes& record) {
  if (record.size() < kUtilisationRecordSize) return TUtilisationVerdict::kNoRecord;
  const double value = UtilisationValue(record);
  // Tested before the sign of the value: a record with this flag or an empty label gives
  // kNothingChecked even when its value is negative.
  if ((record[kUtilisationMemberWarningOffset] & kUtilisationNotChecked) != 0 || record[kUtilisationLabelOffset] == 0)
    return TUtilisationVerdict::kNothingChecked;
  const std::int32_t check = platform::BufferReader(std::span(record).subspan(kUtilisationCheckOffset)).I32();
  // A negative value is the failure a program reports, whatever governs.
  if (value < 0 || std::isnan(value)) return TUtilisationVerdict::kFailed;
  // Negative values and NaN have left above, so this means exactly 0. Check -1 with 0.0 is
  // kNothingChecked, with 0.4 it is kChecked.
  if (check < 0 && value <= 0) return TUtilisationVerdict::kNothingChecked;
  return TUtilisationVerdict::kChecked;
}

std::string NotCheckedReason(TUtilisationVerdict verdict) {
  switch (verdict) {
    case TUtilisationVerdict::kChecked: return {};
    case TUtilisationVerdict::kNoRecord: return "program nie podał wyniku, np. nieodpowiedni przekrój";
    case TUtilisationVerdict::kNothingChecked: return "nic nie zostało sprawdzone";
    case TUtilisationVerdict::kFailed: return "błąd obliczeń";
  }
  return {};
}

}  // namespace framecalc::design
