#pragma once
// What a design program's utilisation record says of its bar: a ratio that
// was checked, or one of the ways a bar comes back without any verdict.
// The charts and lists show a ratio only for a checked bar.
#include <string>

#include "platform/core/binary_stream.h"

namespace framecalc::design {

enum class TUtilisationVerdict {
  kChecked,
  kNoRecord,        // the program answered nothing for the bar (its section refused, the link failed)
  kNothingChecked,  // the record says that no check ran
  kFailed,          // the checks failed (a negative value)
};

// The record as poked (45 bytes): no record, or one shorter than that, is
// kNoRecord; the not-checked bit, an empty label, or no governing check
// with nothing above 0 is kNothingChecked; a negative value is kFailed.
TUtilisationVerdict UtilisationVerdict(const platform::Bytes& record);
// The utilisation the record holds (offset 10); 0 without one.
double UtilisationValue(const platform::Bytes& record);
// Why a bar shows no ratio, in the program's Polish; empty for kChecked.
std::string NotCheckedReason(TUtilisationVerdict verdict);

}  // namespace framecalc::design
