/*
 * Turns typed distances into bounded magnitudes in the member record and tells the caller whether
 * to refresh.
 */
#include "steeldes/dialog/member_edits.h"

#include <cmath>

#include "designpages/page_rules.h"
#include "framecalc/kernel/float_text.h"

namespace steeldes {

bool ApplyDistA(MemberRecord& record, std::string_view text, double lengthM) {
  double value = std::fabs(framecalc::kernel::TextToFloat(text));
  if (!designpages::EditValueChanged(value, record.DistA)) return false;
  // Must be read before DistA is overwritten, since the old equality of the two is lost
  // afterwards.
  const bool followed = framecalc::kernel::FloatSign(record.DistA1 - record.DistA) == 0;
  if (value < 100) value = 100;
  // The upper bound comes last and so wins on very short members: L = 0.08 m gives 80, not 100.
  if (value > 1000 * lengthM) value = 1000 * lengthM;
  record.DistA = value;
  // a bounds a1: a1 follows a when they were one, and never stays above it.
  if (followed || record.DistA1 > record.DistA) record.DistA1 = record.DistA;
  return true;
}

bool ApplyDistB1(MemberRecord& record, std::string_view text, double limit) {
  double value = std::fabs(framecalc::kernel::TextToFloat(text));
  // Capped before the comparison, so a value over the limit changes nothing when b1 already stands
  // at it.
  if (value > limit) value = limit;
  if (!designpages::EditValueChanged(value, record.DistB1)) return false;
  record.DistB1 = value;
  return true;
}

}  // namespace steeldes
