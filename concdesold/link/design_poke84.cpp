/*
 * Decides between a full design block and the 2-byte zero, after normalising the lengths in the
 * caller's own record, and in the fresh one when it is compared.
 */
#include "concdesold/link/design_poke84.h"

#include <algorithm>
#include <cmath>

#include "concdesold/link/zelbet84_block.h"
#include "framecalc/kernel/float_text.h"
#include "rcdesign/link/zelbet_block.h"

namespace concdesold::link {

void ZeroBarLengths(rcdesign::ZelbetRecord& r, double barLength) {
  for (double* length : {&r.ColumnLengthIn, &r.ColumnLengthOut})
    if (framecalc::kernel::FloatSign(*length - barLength) == 0) *length = 0;
}

platform::Bytes DesignBlockToPoke(rcdesign::ZelbetRecord& record, double barLength, rcdesign::ZelbetRecord* fresh) {
  ZeroBarLengths(record, barLength);
  const bool noLists = record.BarGroups.empty() && (!record.StirrupZones || record.StirrupZones->empty());
  if (noLists && fresh != nullptr) {
    ZeroBarLengths(*fresh, barLength);
    const auto a = rcdesign::EncodeZelbetData(record), b = rcdesign::EncodeZelbetData(*fresh);
    // Only the first kZelbet84RecordSize encoded bytes count, so a difference beyond them does not
    // make the record a changed one.
    if (std::equal(a.begin(), a.begin() + kZelbet84RecordSize, b.begin())) return platform::Bytes(2, 0);
  }
  return WriteZelbetRecord(record);
}

}  // namespace concdesold::link
