/*
 * Swaps the section data of bar 1 with the other side of a conversation. The caller takes
 * SnapshotBarSections before editing and hands the result to ExchangeBarSections, which sends the
 * sections, refreshes the member forces and reads the sections back. A failure at any of these
 * steps puts the snapshot back, and the result names the step.
 */
#include "steeldes/dialogs/section_exchange.h"

#include "designshell/shell_texts.h"
#include "framecalc/design/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_records.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;

// An empty block means the snapshot failed, so the sections are left as they are.
void Restore(const platform::Bytes& previous) {
  const auto& bar = framecalc::model::Model().Bar(1);
  if (!previous.empty()) static_cast<void>(fs::UnpackBarSections(bar.SectionA, bar.SectionB, previous));
}

}  // namespace

platform::Bytes SnapshotBarSections() {
  const auto& bar = framecalc::model::Model().Bar(1);
  platform::Bytes block;
  if (!fs::PackBarSections(bar.SectionA, bar.SectionB, block)) block.clear();
  return block;
}

SectionExchangeResult ExchangeBarSections(MemberSession& session, MemberRecord& record,
                                          const platform::Bytes& previous) {
  const auto& bar = framecalc::model::Model().Bar(1);
  // Copied by value, so the reply is unpacked into the sections that were packed, even if the
  // bar's numbers change meanwhile.
  const int startSection = bar.SectionA;
  const int endSection = bar.SectionB;
  platform::Bytes block;
  // The order matters: the conversation is tested before use, and the block is packed before it is
  // poked.
  if (!session.Conversation || !fs::PackBarSections(startSection, endSection, block) ||
      !session.Conversation->Poke(framecalc::design::kItemBarSections, block)) {
    Restore(previous);
    return SectionExchangeResult::kNotSent;
  }
  if (!RefreshMemberForces(session, &record)) {
    Restore(previous);
    return SectionExchangeResult::kNoForces;
  }
  const std::optional<platform::Bytes> back = session.Conversation->Request(framecalc::design::kItemBarSections);
  if (!back || !fs::UnpackBarSections(startSection, endSection, *back)) {
    session.Notifier.Notify(framecalc::kernel::LoadResText(designshell::kTextDdeConnect),
                            framecalc::kernel::kMbIconError);
    Restore(previous);
    return SectionExchangeResult::kNoReply;
  }
  return SectionExchangeResult::kDone;
}

}  // namespace steeldes
