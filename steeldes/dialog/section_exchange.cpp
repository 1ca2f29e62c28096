#include "steeldes/dialog/section_exchange.h"

#include "designprotocol/design_items.h"
#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_records.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;

// The sections of `previous` back under the numbers they were taken with,
// and the bar on them again.
void Restore(MemberSession& session, const platform::Bytes& previous, int startSection, int endSection) {
  auto& bar = session.Tables().Bar(1);
  bar.SectionA = startSection;
  bar.SectionB = endSection;
  if (!previous.empty()) static_cast<void>(fs::UnpackBarSections(startSection, endSection, previous));
}

}  // namespace

platform::Bytes SnapshotBarSections(const MemberSession& session) {
  const auto& bar = session.Tables().Bar(1);
  platform::Bytes block;
  if (!fs::PackBarSections(bar.SectionA, bar.SectionB, block)) block.clear();
  return block;
}

SectionExchangeResult ExchangeBarSections(MemberSession& session, MemberRecord& record,
                                          const platform::Bytes& previous) {
  const auto& bar = session.Tables().Bar(1);
  const int startSection = bar.SectionA;
  const int endSection = bar.SectionB;
  platform::Bytes block;
  if (!session.Conversation || !fs::PackBarSections(startSection, endSection, block) ||
      !session.Conversation->Poke(designprotocol::kItemBarSections, block)) {
    Restore(session, previous, startSection, endSection);
    return SectionExchangeResult::kNotSent;
  }
  if (!RefreshMemberForces(session, &record)) {
    Restore(session, previous, startSection, endSection);
    return SectionExchangeResult::kNoForces;
  }
  // framecalc may have asked whether the change applies to the other bars of
  // these sections and, when not, given the bar sections of its own: the bar
  // data just read name them, and they are read under those numbers.
  if (!ReadBarSections(session)) {
    session.Notifier.Notify(framecalc::kernel::LoadResText(designshell::kTextDdeConnect),
                            framecalc::kernel::kMbIconError);
    Restore(session, previous, startSection, endSection);
    return SectionExchangeResult::kNoReply;
  }
  return SectionExchangeResult::kDone;
}

}  // namespace steeldes
