#pragma once
// What concdesold pokes back to framecalc's "Zelbet" item when a design
// closes: the record's lengths equal to the bar's length as 0 (0 stands for
// the bar's length), and the whole block unless the record is still the new
// record the bar started with and has no bar groups and no zones: only then
// the 2-byte zero that tells framecalc the bar has no design record, so a
// design's materials, factors, buckling data and zones are never dropped.
#include "platform/core/binary_stream.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold::link {

// In-plane and out-of-plane lengths within 1e-5 of the bar's length become 0.
void ZeroBarLengths(rcdesign::ZelbetRecord& record, double barLength);
// `fresh`: the new record the bar started with, as the dialog got it (its
// lengths are zeroed the same way), or null when framecalc held a stored one.
platform::Bytes DesignBlockToPoke(rcdesign::ZelbetRecord& record, double barLength, rcdesign::ZelbetRecord* fresh);

}  // namespace concdesold::link
