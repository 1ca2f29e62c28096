/*
 * Carries a design command for one timber bar through its conversation with framecalc. Replies
 * fill the run's tables, the shared section table and the design record; the checks read these,
 * and the outcome is poked back. The commands start with OpenBar, which imports the bar before
 * visiting its end nodes, because the node numbers arrive with the bar data. The session's
 * conversation is the shared state: a failure reported through Fail leaves it null, so code that
 * can run after such a failure tests it or connects again.
 */
#include "timbdesold/link/bar_session.h"

#include <optional>
#include <string>

#include "designprotocol/design_items.h"
#include "designshell/packed_block_reader.h"
#include "designshell/shell_texts.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/check_engine.h"
#include "timbdesold/checks/joints/joint_end_check.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/checks/steel_services.h"
#include "timbdesold/checks/working_section.h"

namespace timbdesold {

namespace {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using framecalc::analysis::TBucklingRec;

void Tell(const std::string& text) { fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError); }
std::string ConnectText() { return fk::LoadResText(designshell::kTextDdeConnect); }

// Gives up the command: the user is told, the conversation ends.
void Fail(TimberSession& session, TimberDataFailure failure, const std::string& text) {
  // The conversation is already closed while the message box is up. Failure keeps the reason for
  // the caller, even when the text is empty and nothing is shown.
  session.Close();
  session.Failure = failure;
  if (!text.empty()) Tell(text);
}

std::optional<designshell::TBarResultsBlock> RequestBarBlock(TimberSession& session, std::string_view item) {
  const std::optional<platform::Bytes> data = session.Conversation->Request(item);
  if (!data) return std::nullopt;
  return designshell::ParseBarResultsBlock(*data);
}

std::optional<TBucklingRec> RequestBuckling(TimberSession& session) {
  const std::optional<platform::Bytes> reply = session.Conversation->Request(fd::kItemBucklingLengths);
  // A reply shorter than a packed record counts as no reply, so the unpacking gets a full record's
  // bytes; a longer one passes.
  if (!reply || reply->size() < framecalc::analysis::kBucklingRecSize) return std::nullopt;
  return framecalc::analysis::UnpackBucklingRec(*reply);
}

// μ of the bar with the restraints (rotations at A and B per EI/L, sway per EI/L³).
double BucklingCoefficient(std::int32_t release, double a, double b, double sway) {
  TBucklingRec rec;
  // The analysis takes the sway between the two rotations, while this function takes it last. All
  // three are doubles, so a mix-up would compile without a word.
  static_cast<void>(framecalc::analysis::CalcBucklingCoefExact(release, rec, a, sway, b));
  return rec.mu;
}

// Leaves μ to the caller: TakeMechanicsRestraints takes the reply's own, while the import and the
// refresh calculate it from the restraints.
void TakeInPlaneRestraints(TDaneDrewna& record, const TBucklingRec& reply) {
  record.RestraintA = reply.ma;
  record.RestraintB = reply.mb;
  record.RestraintSway = reply.kv;
}

std::string BarText(std::uint16_t text, std::int32_t bar) { return fk::LoadResText(text) + " " + std::to_string(bar); }

// Timber of the 1981 code, and a composed section or a single solid
// rectangle or round bar.
bool Designable(const fs::TPrzekroj& section) {
  // A null material fails the cast too and is refused.
  if (dynamic_cast<const fs::TDrewno81Mat*>(section.Material) == nullptr) return false;
  if (section.Kind != 0) return true;
  // The count is tested first, so front() is not reached on an empty list. Two 'B' profiles with
  // Kind 0 are refused here, while the same two under another Kind have already passed.
  return section.Profiles.size() == 1 &&
         (section.Profiles.front()->FKsztalt == 'B' || section.Profiles.front()->FKsztalt == 'R');
}

}  // namespace

// Puts the current load state into the run's main tables and the characteristic one into their
// copies, then renews the restraints of a record that takes them from framecalc. False can come
// after the current state was stored, so the main tables may then be newer than the copies.
bool RefreshBarData(TimberSession& session, TDaneDrewna* record) {
  if (!session.Conversation) {
    Fail(session, TimberDataFailure::kNoConnection, ConnectText());
    return false;
  }
  fm::TModelTables& m = session.Run.Bars();
  std::optional<designshell::TBarResultsBlock> current = RequestBarBlock(session, fd::kItemBarData);
  if (!current) {
    Fail(session, TimberDataFailure::kNoBarData, ConnectText());
    return false;
  }
  // Read before the block is moved into StoreBarResults. FetchNodeBars and the joint checks rely
  // on these numbers.
  session.Run.EndA.Node = current->StartNode;
  session.Run.EndB.Node = current->EndNode;
  designshell::StoreBarResults(std::move(*current), m);
  // The characteristic state goes to the second tables.
  std::optional<designshell::TBarResultsBlock> second = RequestBarBlock(session, fd::kItemBarDataCharacteristic);
  if (!second) {
    Fail(session, TimberDataFailure::kNoBarData, ConnectText());
    return false;
  }
  if (!m.BarTableCopy) m.BarTableCopy = std::make_unique<fm::TBarTable>();
  if (!m.NodeTableCopy) m.NodeTableCopy = std::make_unique<fm::TNodeTable>();
  // Clearing the whole table keeps bars of an earlier, longer block from surviving: when 3 bars
  // follow 5, entries 3 and 4 would otherwise still hold old data. Bars beyond the table's size
  // are dropped.
  m.BarTableCopy->fill(fm::TPretRec{});
  for (std::size_t i = 0; i < second->Bars.size() && i < m.BarTableCopy->size(); ++i) {
    (*m.BarTableCopy)[i] = std::move(second->Bars[i]);
  }
  (*m.NodeTableCopy)[0] = std::move(second->EndNodes[0]);
  (*m.NodeTableCopy)[1] = std::move(second->EndNodes[1]);

  // ImportBarData passes null because its record does not exist yet. A record with RestraintsGiven
  // other than 0 keeps its own in-plane values.
  if (record != nullptr && record->RestraintsGiven == 0) {
    if (const std::optional<TBucklingRec> reply = RequestBuckling(session)) {
      TakeInPlaneRestraints(*record, *reply);
      record->MuInPlane =
          BucklingCoefficient(m.Bar(1).Release, record->RestraintA, record->RestraintB, record->RestraintSway);
    } else {
      // A missing buckling reply is only reported. The record keeps its earlier restraints and μ,
      // and the result is still true because both load states arrived.
      Tell(BarText(kTextBucklingLengthFailed, session.State.CurrentBar));
    }
  }
  return true;
}

bool TakeMechanicsRestraints(TimberSession& session, TDaneDrewna& record) {
  if (session.Conversation == nullptr) return false;
  const std::optional<TBucklingRec> reply = RequestBuckling(session);
  if (!reply) return false;
  // The 0 also makes each later RefreshBarData with this record renew its restraints from
  // framecalc.
  record.RestraintsGiven = 0;
  record.MuInPlane = reply->mu;
  TakeInPlaneRestraints(record, *reply);
  return true;
}

double BucklingLengthCoefficient(std::int32_t release, double a, double b, double sway) {
  return BucklingCoefficient(release, a, b, sway);
}

std::unique_ptr<TDaneDrewna> ImportBarData(TimberSession& session, std::int32_t bar) {
  // Later steps take the bar from CurrentBar instead of a parameter, so it is set before anything
  // is requested. Failure is cleared so that a reason left by an earlier command is not taken for
  // this one's.
  session.State.CurrentBar = bar;
  session.Failure = TimberDataFailure::kNone;
  session.Link.SetInstance(session.State.InstanceNumber);
  session.Conversation = session.Link.Connect(bar);
  if (!session.Conversation) {
    Fail(session, TimberDataFailure::kNoConnection, ConnectText());
    return nullptr;
  }
  // Has to come before the sections: the member's section numbers, length and release used below
  // are read from the tables filled here.
  if (!RefreshBarData(session, nullptr)) return nullptr;

  const fm::TPretRec& member = session.Run.Bar();
  const std::optional<platform::Bytes> sections = session.Conversation->Request(fd::kItemBarSections);
  // Without its sections the bar cannot be checked.
  if (!sections || !designshell::StoreBarSections(member.SectionA, member.SectionB, *sections)) {
    Fail(session, TimberDataFailure::kNoSections, ConnectText());
    return nullptr;
  }
  const fs::TPrzekroj& start = fs::SectionTable().At(member.SectionA);
  const DesignedBar designed{bar, member.Length, start.Kind, static_cast<std::uint8_t>(member.Release)};

  std::unique_ptr<TDaneDrewna> record;
  if (const std::optional<platform::Bytes> stored = session.Conversation->Request(fd::kItemTimber)) {
    record = ReadDrewnoBlock(*stored, session.State.JointKinds);
  }
  // The record is still null when no block was stored or reading it gave none. The defaults are
  // then built from the member and, if framecalc replies, from its restraints.
  if (record) {
    // With RestraintsGiven 0 the restraints belong to framecalc, so its present reply replaces the
    // stored ones. Without a reply the stored values stay in use and the import goes on.
    if (record->RestraintsGiven == 0) {
      if (const std::optional<TBucklingRec> reply = RequestBuckling(session)) {
        TakeInPlaneRestraints(*record, *reply);
      } else {
        Tell(BarText(kTextBucklingLengthFailed, bar));
      }
    }
  } else {
    const std::optional<TBucklingRec> reply = RequestBuckling(session);
    std::optional<InPlaneRestraints> restraints;
    if (reply) restraints = InPlaneRestraints{reply->ma, reply->mb, reply->kv};
    record = InitDrewnoRecord(designed, restraints ? &*restraints : nullptr);
  }

  session.Run.Working.Make(member.SectionA);
  // Returning null drops the record read above, so DoWymiaruj pokes no timber block for a refused
  // section and the one framecalc stores stays as it was.
  if (!Designable(start)) {
    Fail(session, TimberDataFailure::kRefused, fk::LoadResText(kTextUnsuitableSection));
    return nullptr;
  }
  // Both μ are calculated after this conversion, so they rest on the working form of the record.
  // PokeDrewnoResult makes the opposite step before sending.
  ToWorkingForm(*record, member.Length);
  record->MuOutOfPlane =
      BucklingCoefficient(member.Release, record->OutRestraintA, record->OutRestraintB, record->OutRestraintSway);
  record->MuInPlane = BucklingCoefficient(member.Release, record->RestraintA, record->RestraintB, record->RestraintSway);
  return record;
}

// Leaves the bar's topic, reads the node, visits the topics of the other bars there and returns.
// Each early return leaves Ok false with the session's conversation closed, though the end's node
// record and bars may already be filled.
NodeBarsFetch FetchNodeBars(TimberSession& session, TimberBarEnd& end) {
  NodeBarsFetch result;
  session.Close();
  auto node = session.Link.Connect(end.Node);
  if (!node) {
    Fail(session, TimberDataFailure::kNoConnection, ConnectText());
    return result;
  }
  const std::optional<platform::Bytes> data = node->Request(fd::kItemNode);
  std::optional<designshell::TNodeBlock> block;
  if (data) block = designshell::ParseNodeBlock(*data);
  // The node's conversation ends here, before any bar's topic is opened; the block was parsed from
  // bytes already received.
  node.reset();
  if (!block) {
    Fail(session, TimberDataFailure::kNoConnection, ConnectText());
    return result;
  }
  end.NodeRecord = std::move(block->Node);
  end.Bars = std::move(block->Bars);
  // The other bars' sections, each on its own bar's topic: the joints need
  // them.
  for (const fm::TPretRec& other : end.Bars) {
    // The designed bar's own sections were stored by the import.
    if (other.Link == session.State.CurrentBar) continue;
    std::optional<platform::Bytes> sections;
    // The conversation lives only inside this if, so it is closed before the next bar's is opened.
    if (auto conversation = session.Link.Connect(other.Link)) {
      sections = conversation->Request(fd::kItemBarSections);
    }
    if (!sections || !designshell::StoreBarSections(other.SectionA, other.SectionB, *sections)) {
      // The flag also records that the user was told: two failing bars at one node give one
      // message. The loop goes on, so the remaining bars still get their sections.
      if (!result.JointsRefused) Tell(ConnectText());
      result.JointsRefused = true;
    }
  }
  session.Conversation = session.Link.Connect(session.State.CurrentBar);
  if (!session.Conversation) {
    Fail(session, TimberDataFailure::kNoConnection, ConnectText());
    return result;
  }
  result.Ok = true;
  return result;
}

// Takes the record over and uses it up. Without a record or a conversation nothing is sent, but
// the session is closed all the same.
void PokeDrewnoResult(TimberSession& session, std::unique_ptr<TDaneDrewna> record) {
  if (record && session.Conversation) {
    const fm::TPretRec& member = session.Run.Bar();
    const fs::TPrzekroj* start = fs::SectionTable().Get(member.SectionA);
    const fs::TPrzekroj* working = session.Run.Working.Get();
    // A section that cannot be found, at the bar's start or as the working one, is described as
    // kind 0.
    const DesignedBar designed{session.State.CurrentBar, member.Length, start != nullptr ? start->Kind : std::uint8_t{0},
                               static_cast<std::uint8_t>(member.Release),
                               working != nullptr ? working->Kind : std::uint8_t{0}};
    ToStoredForm(*record, member.Length);
    // The record is moved away here, so nothing after this may use it. No block means no poke.
    if (const std::optional<platform::Bytes> block = DrewnoBlockForPoke(std::move(record), designed)) {
      static_cast<void>(session.Conversation->Poke(fd::kItemTimber, *block));
    }
  }
  session.Close();
}

namespace {

// The joints at an end whose bars' sections did not come are not checked.
class RefusingJointCheck final : public JointEndCheck {
 public:
  // Keeps a reference to the session and reads the refusal flags at each check, so flags set after
  // construction still count. The session must outlive this object.
  RefusingJointCheck(std::int32_t bar, const TimberSession& session) : inner_(bar), session_(session) {}
  void BindToBar(TPolacz0& joint, TimberDesignContext& context) override { inner_.BindToBar(joint, context); }
  double Check(TPolacz0& joint, TimberDesignContext& context) override {
    // The end is recognised by its node number, and whatever is not A counts as B. With ends at
    // nodes 1 and 2, a current node 2 is answered by JointsRefusedB.
    const bool atA = context.CurrentEnd.Node == session_.Run.EndA.Node;
    // Returns before the inner check builds its contours. Binding a joint to its bar is not
    // refused.
    if (atA ? session_.JointsRefusedA : session_.JointsRefusedB) return 0;
    return inner_.Check(joint, context);
  }

 private:
  TimberJointEndCheck inner_;
  const TimberSession& session_;
};

}  // namespace

std::unique_ptr<JointEndCheck> SessionJointCheck(const TimberSession& session) {
  return std::make_unique<RefusingJointCheck>(session.State.CurrentBar, session);
}

platform::Bytes SnapshotBarSections(const TimberRun& run) {
  const fm::TPretRec& bar = run.Bar();
  platform::Bytes block;
  // An empty block means that packing failed, and ExchangeBarSections takes it as nothing to put
  // back. Clearing removes whatever a failed packing may have written.
  if (!fs::PackBarSections(bar.SectionA, bar.SectionB, block)) block.clear();
  return block;
}

SectionExchange ExchangeBarSections(TimberSession& session, TDaneDrewna& record, const platform::Bytes& previous) {
  const fm::TPretRec& bar = session.Run.Bar();
  // Copied as plain numbers because the refresh below stores new bar data, while packing,
  // unpacking and restoring must all mean the same two sections.
  const int start = bar.SectionA, end = bar.SectionB;
  // Works on the local section table only; nothing is poked to framecalc.
  const auto restore = [&] {
    if (!previous.empty()) static_cast<void>(fs::UnpackBarSections(start, end, previous));
  };
  platform::Bytes block;
  // The order of the tests matters: the poke sends the block that the packing before it filled,
  // and needs the conversation tested first.
  if (!session.Conversation || !fs::PackBarSections(start, end, block) ||
      !session.Conversation->Poke(fd::kItemBarSections, block)) {
    restore();
    return SectionExchange::kNotSent;
  }
  // Comes after the poke, so that the bar data read here is requested with the new sections
  // already at framecalc.
  if (!RefreshBarData(session, &record)) {
    restore();
    return SectionExchange::kNoForces;
  }
  const std::optional<platform::Bytes> back = session.Conversation->Request(fd::kItemBarSections);
  if (!back || !fs::UnpackBarSections(start, end, *back)) {
    // Only this branch shows the message itself, since a failed RefreshBarData has already done
    // so. The conversation stays open here, whereas that failure closes it.
    Tell(ConnectText());
    restore();
    return SectionExchange::kNoReply;
  }
  return SectionExchange::kDone;
}

MemberUtilisation EvaluateMember(TDaneDrewna& record, TimberSession& session) {
  const fm::TPretRec& member = session.Run.Bar();
  if (member.SectionA == member.SectionB) {
    session.Run.Working.Make(member.SectionA);
  } else {
    // The fraction 0.5 matches the point 0.5 * Length checked below: for a 5 m bar with different
    // end sections, both lie at 2.5 m.
    session.Run.Working.Interpolate(member.SectionA, member.SectionB, 0.5);
  }
  const fs::TPrzekroj& working = *session.Run.Working;
  TWynikiDrewna results;
  PrepareMemberResults(working, record, results);
  TimberDesignContext context(record, session.Run, results, SteelEngine());
  const std::unique_ptr<JointEndCheck> joints = SessionJointCheck(session);
  // The context gets a bare pointer, so the owner above must stay in scope until the scan has
  // finished.
  context.Joints = joints.get();
  CheckBarAtPoint(context, 1, 1, working, 0.5 * member.Length, results);
  const ScanResult scan = FindMaxAlongBar(context, &GoverningCheckAt, 1, results);
  session.State.GoverningCheck = context.GoverningCheck;
  // Filled by position as Panel, Side, Utilisation, X. The last two are both doubles, so a changed
  // order would pass unnoticed.
  return {context.GoverningCheck, scan.Side, scan.MaxValue, scan.X};
}

namespace {

// Imports the bar and fetches its ends; null when the command cannot go on.
std::unique_ptr<TDaneDrewna> OpenBar(TimberSession& session, std::int32_t bar) {
  auto record = ImportBarData(session, bar);
  if (!record) return nullptr;
  const NodeBarsFetch a = FetchNodeBars(session, session.Run.EndA);
  // Stored before Ok is tested and written anew by each command that gets this far, so a refusal
  // from an earlier bar does not linger.
  session.JointsRefusedA = a.JointsRefused;
  if (!a.Ok) return nullptr;
  const NodeBarsFetch b = FetchNodeBars(session, session.Run.EndB);
  session.JointsRefusedB = b.JointsRefused;
  if (!b.Ok) return nullptr;
  return record;
}

WykorzystanieData BlockOf(const MemberUtilisation& u, const fm::TModelTables& m) {
  WykorzystanieData d;
  d.Panel = u.Panel;
  d.Side = u.Side;
  d.Utilisation = u.Utilisation;
  d.X = u.X;
  d.Groups = fm::GroupSetToTag(m.ActiveGroups);
  d.SecondGroups = fm::GroupSetToTag(m.MinFactorGroups);
  // No check gave the bar a ratio (panel -1, 0): no verdict.
  d.NotChecked = u.Panel < 0 && u.Utilisation >= 0;
  return d;
}

// Pokes the block on the bar's topic, on the command's conversation or, when
// that is gone, on a new one.
bool PokeUtilisation(TimberSession& session, std::int32_t bar, const WykorzystanieData& data) {
  if (!session.Conversation) session.Conversation = session.Link.Connect(bar);
  if (!session.Conversation) return false;
  const platform::Bytes block = BuildWykorzystanieBlock(data);
  const bool poked = session.Conversation->Poke(fd::kItemUtilisation, block);
  // Closes whether or not the poke was taken, so a utilisation command ends without an open
  // conversation.
  session.Close();
  return poked;
}

// The side file's options, validity and arrays go into the run.
void ReadSideFile(TimberSession& session) {
  // The number is that of the host window: 1234 gives Temp1234, appended to the folder without a
  // separator. The result can be dropped because GoverningLoadGroups tests CombinationResultsValid
  // itself.
  static_cast<void>(fm::ReadCombinationFile(fk::WorkingFolder() + "Temp" + std::to_string(session.State.HostWindow),
                                            session.Run.Bars(), session.Run.Combinations));
}

}  // namespace

bool DoWykorzystanie(TimberSession& session, std::int32_t bar) {
  auto record = OpenBar(session, bar);
  if (!record) return PokeUtilisation(session, bar, NotCheckedUtilisation());
  return PokeUtilisation(session, bar, BlockOf(EvaluateMember(*record, session), session.Run.Bars()));
}

std::optional<WykorzystanieData> GoverningLoadGroups(TimberSession& session, TDaneDrewna& record) {
  // Must come first, because the validity flag and the arrays used below are loaded by it.
  ReadSideFile(session);
  fm::TModelTables& m = session.Run.Bars();
  const fm::TCombinationArrays& arrays = session.Run.Combinations;
  const std::int32_t bar = session.State.CurrentBar;
  // Without combination results no utilisation can be worked out.
  if (!m.CombinationResultsValid || bar < 1 || static_cast<std::size_t>(bar) > arrays.Pr.size()) return std::nullopt;
  // Numbers start at 1, so node 2 is PrzemWz[1], just as bar 3 is Pr[2]. A number outside the
  // array gives null, which BarGoverningCandidates skips.
  const auto nodeRecord = [&](std::int32_t node) -> const fm::TKombPrzemWzRec* {
    return node >= 1 && static_cast<std::size_t>(node) <= arrays.PrzemWz.size()
               ? &arrays.PrzemWz[static_cast<std::size_t>(node - 1)]
               : nullptr;
  };
  const std::vector<GoverningCandidate> candidates = BarGoverningCandidates(
      arrays.Pr[static_cast<std::size_t>(bar - 1)], nodeRecord(session.Run.EndA.Node), nodeRecord(session.Run.EndB.Node));
  const WykorzystanieData best =
      EvaluateGoverningCombinations(candidates, [&](const GoverningCandidate& c, MemberUtilisation& u) {
        // The groups must be active in framecalc before the bar data is read, and the data read
        // before the member is evaluated. A failed refresh closes the conversation, so the
        // remaining candidates fail at this poke and the best one found until then stands.
        if (!PokeActiveGroups(session, fm::TagToGroupSet(c.First), fm::TagToGroupSet(c.Second))) return false;
        if (!RefreshBarData(session, &record)) return false;
        u = EvaluateMember(record, session);
        return true;
      });
  // Uses the same conversion as the poke above, so the tables name exactly the sets that were sent
  // for the winner.
  m.ActiveGroups = fm::TagToGroupSet(best.Groups);
  m.MinFactorGroups = fm::TagToGroupSet(best.SecondGroups);
  return best;
}

bool PokeActiveGroups(TimberSession& session, std::uint32_t active, std::uint32_t minFactor) {
  platform::BufferWriter groups;
  // Eight bytes in all, with the active set first.
  groups.U32(active);
  groups.U32(minFactor);
  return session.Conversation && session.Conversation->Poke(fd::kItemActiveGroups, groups.Data());
}

bool DoWykorzKomb(TimberSession& session, std::int32_t bar) {
  auto record = OpenBar(session, bar);
  if (!record) return PokeUtilisation(session, bar, NotCheckedUtilisation());
  const std::optional<WykorzystanieData> best = GoverningLoadGroups(session, *record);
  // No value means there were no usable combination results. When there were some but none gave a
  // ratio, the block itself already carries NotChecked.
  return PokeUtilisation(session, bar, best ? *best : NotCheckedUtilisation());
}

void DoWymiaruj(TimberSession& session, std::int32_t bar, std::int32_t side, double x,
                const TimberDesignDialog& dialog) {
  auto record = OpenBar(session, bar);
  if (!record) return;
  ReadSideFile(session);
  // Calling an empty std::function would throw, so without a dialog the record goes back just as
  // it was imported.
  if (dialog) dialog(*record, side, x);
  // A conversation the dialog lost is opened again for the poke.
  if (!session.Conversation) session.Conversation = session.Link.Connect(bar);
  PokeDrewnoResult(session, std::move(record));
}

}  // namespace timbdesold
