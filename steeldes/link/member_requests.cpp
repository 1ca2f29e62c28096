/*
 * Brings one bar from framecalc into the run's tables and builds the member record the checks work
 * on. RequestMemberData opens the conversation and goes in a fixed order: bar data, which give the
 * section numbers, then the sections, the stored or default record, the buckling restraints, the
 * acceptance test, and last the lengths and coefficients. RefreshMemberForces repeats only the bar
 * data, and for the stability method the restraints, when the load state has changed. Both use the
 * session's conversation and tables. Failures that end the command go through Fail, which closes
 * the conversation; a missing buckling reply does not end it.
 */
#include "steeldes/link/member_requests.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "designkernel/section_routines.h"
#include "designprotocol/design_items.h"
#include "designshell/shell_texts.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/member_messages.h"
#include "steeldes/link/stal_block.h"

namespace steeldes {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
namespace items = designprotocol;
using framecalc::analysis::TBucklingRec;

namespace {

// Gives up the command: the user is told, the conversation ends.
void Fail(MemberSession& session, MemberDataFailure failure, const std::string& text) {
  // Closed before the message is shown, so the conversation is not held open while the user reads
  // it. Code after a failure must not use session.Conversation, which is null from here on.
  session.Close();
  session.Failure = failure;
  if (!text.empty()) session.Notifier.Notify(text, framecalc::kernel::kMbIconError);
}

std::string ConnectText() { return framecalc::kernel::LoadResText(designshell::kTextDdeConnect); }

// The bar's sections did not read. Without a material library they cannot
// bind their materials, so the library's file is named rather than the link
// blamed.
std::string SectionsFailureText() {
  if (!fs::MaterialList().Empty()) return ConnectText();
  const std::filesystem::path library = fs::MaterialLibraryPath();
  std::error_code ec;
  // The error code overload does not throw; a path that cannot be examined counts as no library. A
  // file that is there while the list is empty gets the other text.
  const bool there = std::filesystem::is_regular_file(library, ec);
  return framecalc::kernel::LoadResText(there ? kTextEmptyMaterialLibrary : kTextNoMaterialLibrary) + library.string();
}

// The restraints of a buckling item's reply, when it brought a record.
std::optional<TBucklingRec> RequestBuckling(MemberSession& session, std::string_view item) {
  const std::optional<platform::Bytes> reply = session.Conversation->Request(item);
  // A reply shorter than the record is treated like no reply, since unpacking needs the full size.
  if (!reply || reply->size() < framecalc::analysis::kBucklingRecSize) return std::nullopt;
  return framecalc::analysis::UnpackBucklingRec(*reply);
}

void TakeFramePlaneRestraints(MemberRecord& record, const TBucklingRec& reply) {
  // Only plane 1, the frame's plane, is taken from framecalc. The restraints of plane 2 stay as
  // the record has them.
  record.RestraintA1 = reply.ma;
  record.RestraintB1 = reply.mb;
  record.RestraintV1 = reply.kv;
}

// The bar's packed data of one item decoded; nothing when the item brought
// no data or a block the reader refuses.
std::optional<designshell::TBarResultsBlock> RequestBarBlock(MemberSession& session, std::string_view item) {
  const std::optional<platform::Bytes> data = session.Conversation->Request(item);
  if (!data) return std::nullopt;
  return designshell::ParseBarResultsBlock(*data);
}

// The section table may have no gaps: slots below the bar's sections that
// steeldes has not been given stay empty sections.
void MakeRoomForSections(int startSection, int endSection) {
  fs::TSectionTable& table = fs::SectionTable();
  // The larger number decides: with an empty table and sections 2 and 5, five slots are appended.
  // The second condition ends the loop when the table is full.
  const int last = std::max(startSection, endSection);
  while (table.SectionCount() < last && table.SectionCount() < fs::kMaxSections) {
    static_cast<void>(table.Append(std::make_unique<fs::TPrzekroj>()));
  }
}

}  // namespace

void StoreBarBlock(const designshell::TBarResultsBlock& block, model::TBarTable& bars, model::TNodeTable& nodes) {
  // Emptied first, so that a block with fewer sub-bars than the one before leaves none of the old
  // bars behind.
  bars.fill(model::TPretRec{});
  nodes[0] = model::TWezelRec{};
  nodes[1] = model::TWezelRec{};
  // Stops at the shorter of the two; bars beyond the table's size are not stored.
  for (std::size_t i = 0; i < block.Bars.size() && i < bars.size(); ++i) bars[i] = block.Bars[i];
  nodes[0] = block.EndNodes[0];
  nodes[1] = block.EndNodes[1];
}

void StoreMemberTables(const designshell::TBarResultsBlock& bars, const designshell::TBarResultsBlock& state,
                       model::TModelTables& m) {
  StoreBarBlock(bars, *m.BarTable, *m.NodeTable);
  // The run has a single member whatever the number of records: a bar with three sub-bars gives
  // BarCount 1 and BarRecordCount 4.
  m.BarCount = 1;
  m.BarRecordCount = static_cast<int>(state.Bars.size());
  m.NodeCount = m.NodeRecordCount = 2;
  m.UsedGroups = state.UsedGroups;
  m.ActiveGroups = state.ActiveGroups;
  m.MinFactorGroups = state.MinFactorGroups;
  m.SecondOrder = state.SecondOrder;
  m.CombinationResultsValid = state.CombinationResultsValid;
  m.SelfWeight = state.SelfWeight;
}

bool RefreshMemberForces(MemberSession& session, MemberRecord* record) {
  if (!session.Conversation) {
    Fail(session, MemberDataFailure::kNoConnection, ConnectText());
    return false;
  }
  model::TModelTables& m = session.Tables();
  const std::optional<designshell::TBarResultsBlock> current = RequestBarBlock(session, items::kItemBarData);
  if (!current) {
    Fail(session, MemberDataFailure::kNoBarData, ConnectText());
    return false;
  }
  // The current block supplies both the bars and the load state. From here on the tables hold the
  // new state, even if the characteristic request below fails.
  StoreMemberTables(*current, *current, m);
  session.StartNode = current->StartNode;
  session.EndNode = current->EndNode;

  // The characteristic state goes to the second tables; the load-group sets
  // and flags stay those of the current state.
  const std::optional<designshell::TBarResultsBlock> second = RequestBarBlock(session, items::kItemBarDataCharacteristic);
  if (!second) {
    Fail(session, MemberDataFailure::kNoBarData, ConnectText());
    return false;
  }
  StoreMemberTables(*second, *current, session.Unpacked.Characteristic);

  // RequestMemberData passes null because it has no record yet and asks for the restraints itself.
  // Records in the other buckling modes keep their restraints when the load state changes.
  if (record != nullptr && record->BucklingMode == kBucklingByStability) {
    const std::optional<TBucklingRec> reply = RequestBuckling(session, items::kItemBucklingLengths);
    if (reply) {
      TakeFramePlaneRestraints(*record, *reply);
      // New restraints make the old coefficient stale, so Mu1 is worked out again at once. Without
      // a reply the record keeps its previous restraints and Mu1, and the refresh still succeeds.
      UpdateBucklingCoefficients(m.Bar(1).Release, record->Mu1, record->RestraintA1, record->RestraintB1,
                                 record->RestraintV1);
    } else if (m.Bar(1).Release != kCableBarType) {
      session.Notifier.Notify(BarMessageText(kTextStabilityBucklingFailed, session.Bar),
                              framecalc::kernel::kMbIconError);
    }
  }
  return true;
}

bool ReadBarSections(MemberSession& session) {
  if (!session.Conversation) return false;
  const model::TPretRec& member = session.Tables().Bar(1);
  const int startSection = member.SectionA;
  const int endSection = member.SectionB;
  // The numbers come from the bar data read last, so those must be in the tables before this call.
  // Both numbers are used as 1-based table positions, so values outside the table are refused
  // before anything is requested.
  if (startSection < 1 || startSection > fs::kMaxSections || endSection < 1 || endSection > fs::kMaxSections)
    return false;
  const std::optional<platform::Bytes> sections = session.Conversation->Request(items::kItemBarSections);
  if (!sections) return false;
  MakeRoomForSections(startSection, endSection);
  return fs::UnpackBarSections(startSection, endSection, *sections);
}

MemberSession::MemberSession(designshell::TFramecalcLink& link, MemberNotifier& notifier)
    : Link(link), Notifier(notifier) {}

std::unique_ptr<MemberRecord> RequestMemberData(MemberSession& session, int bar) {
  session.Bar = bar;
  session.Failure = MemberDataFailure::kNone;
  session.Conversation = session.Link.Connect(bar);
  if (!session.Conversation) {
    Fail(session, MemberDataFailure::kNoConnection, ConnectText());
    return nullptr;
  }
  // Has reported its own failure and closed the conversation, so nothing is added here.
  if (!RefreshMemberForces(session, nullptr)) return nullptr;

  const model::TPretRec& member = session.Tables().Bar(1);
  const int startSection = member.SectionA;
  if (!ReadBarSections(session)) {
    Fail(session, MemberDataFailure::kNoSections, SectionsFailureText());
    return nullptr;
  }

  MemberBar memberBar;
  memberBar.Number = bar;
  memberBar.Type = member.Release;
  memberBar.Length = member.Length;
  // Taken only after ReadBarSections, which may append to the table and fills this slot.
  memberBar.StartSection = &fs::SectionTable().At(startSection);

  std::unique_ptr<MemberRecord> record;
  // The record stays null both when framecalc has no stored block and when ReadStalBlock gives
  // none back; either way the defaults are used below.
  if (const std::optional<platform::Bytes> stored = session.Conversation->Request(items::kItemSteel)) {
    record = ReadStalBlock(*stored, bar, session.Notifier);
  }
  if (record) {
    std::optional<TBucklingRec> reply;
    // The stored mode chooses the item to ask for. A record whose lengths the user gave makes no
    // request and also skips the fallback, because its mode is not below kBucklingGiven.
    if (record->BucklingMode == kBucklingByCode) reply = RequestBuckling(session, items::kItemBucklingLengthsCode);
    if (record->BucklingMode == kBucklingByStability) reply = RequestBuckling(session, items::kItemBucklingLengths);
    if (reply) {
      TakeFramePlaneRestraints(*record, *reply);
    } else if (record->BucklingMode < kBucklingGiven) {
      if (member.Release != kCableBarType) {
        const std::uint16_t text =
            record->BucklingMode == kBucklingByCode ? kTextCodeBucklingFailed : kTextStabilityBucklingFailed;
        session.Notifier.Notify(BarMessageText(text, bar), framecalc::kernel::kMbIconError);
      }
      // Without framecalc's restraints the record changes to user-given lengths, so that later
      // refreshes do not ask for them again. A cable gets the same fallback, just without the
      // message.
      record->BucklingMode = kBucklingGiven;
      record->RestraintA1 = 0;
      record->RestraintB1 = 0;
      record->RestraintV1 = kNoRestraint;
    }
  } else {
    record = std::make_unique<MemberRecord>();
    const std::optional<TBucklingRec> reply = RequestBuckling(session, items::kItemBucklingLengthsCode);
    if (!InitMemberRecord(*record, memberBar, session.Options, reply ? &*reply : nullptr, session.Notifier)) {
      // The empty text prevents a second message, as InitMemberRecord has already named the
      // catalogue file.
      Fail(session, MemberDataFailure::kNoCatalogue, {});
      return nullptr;
    }
  }

  // The working section is a copy, so the evaluations can rebuild it without changing the bar's
  // section in the table.
  session.Working.Copy(startSection);
  fs::TPrzekroj& start = fs::SectionTable().At(startSection);
  // Called for its effect on the section, hence the dropped result. It has to come before the
  // acceptance test, which is given the same section.
  static_cast<void>(designkernel::SectionTorsionData(start));
  if (!MemberSectionAccepted(start, *session.Working)) {
    // During a report the text is empty and Fail stays silent, but the failure code is set and the
    // conversation closed all the same.
    Fail(session, MemberDataFailure::kRefused,
         session.ReportRunning ? std::string() : framecalc::kernel::LoadResText(kTextUnsuitableSection));
    return nullptr;
  }

  // Done for stored and default records alike, so the caller gets lengths already related to this
  // bar.
  NormaliseMemberLengths(*record, member.Length);
  // Both planes are computed last, when the restraints are final, whether they came from the
  // stored block, from framecalc's reply or from the fallback. A coefficient stored in the block
  // is therefore not relied on.
  UpdateBucklingCoefficients(member.Release, record->Mu2, record->RestraintA2, record->RestraintB2,
                             record->RestraintV2);
  UpdateBucklingCoefficients(member.Release, record->Mu1, record->RestraintA1, record->RestraintB1,
                             record->RestraintV1);
  return record;
}

}  // namespace steeldes
