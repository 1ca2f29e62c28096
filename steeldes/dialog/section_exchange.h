#pragma once
// After the design dialog changed the bar's sections (their material or
// their profiles): the sections go to framecalc, the member's forces are
// read again for them and the sections framecalc now holds come back.
#include "platform/core/binary_stream.h"
#include "steeldes/link/member_requests.h"

namespace steeldes {

enum class SectionExchangeResult {
  kDone,
  kNotSent,   // the sections could not be packed or poked
  kNoForces,  // the forces did not come (the conversation is closed, text 396 shown)
  kNoReply,   // the sections did not come back (text 396 shown)
};

// The bar's sections as they stand now in the session's tables, to restore
// them when the exchange fails.
platform::Bytes SnapshotBarSections(const MemberSession& session);

// Pokes the bar's start and end sections, refreshes the member's forces and
// reads the sections back. Whatever fails, the sections of `previous` are
// put back, so the dialog keeps working on what framecalc last agreed to.
SectionExchangeResult ExchangeBarSections(MemberSession& session, MemberRecord& record,
                                          const platform::Bytes& previous);

}  // namespace steeldes
