/*
 * Carries one bar's design through a conversation with framecalc. ImportBarData fetches the
 * results and sections, then the stored record or a new one, and on success leaves the
 * conversation open for the dialog. Changes to load groups or sections made meanwhile are poked,
 * and the data depending on them fetched again. SendDesignToHost pokes the record's block and
 * closes the conversation. The methods share state_ and the task tables, where the bar is read as
 * number 1, while fresh_ keeps an untouched new record from import to sending.
 */
#include "concdesold/link/zelbet84_run.h"

#include "concdesold/checks/member_data.h"

#include <cmath>

#include "concdesold/checks/result_sets84.h"
#include "concdesold/link/design_poke84.h"
#include "designshell/packed_block_reader.h"
#include "designshell/shell_texts.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/real48.h"
#include "rcdesign/link/zelbet_run.h"

namespace concdesold::link {

namespace {

namespace fa = framecalc::analysis;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

using rcdesign::BarStartSection;
using rcdesign::FirstProfileOf;

// May be null; TakeMemberSections then uses the start section for both ends.
const fs::TPrzekroj* EndSection(const fm::TModelTables& task) { return fs::SectionTable().Get(task.Bar(1).SectionB); }

// The deflection scheme by the restraints framecalc computed for the bar.
void SchemeByRestraints(rcdesign::ZelbetRecord& r) {
  // A sway factor of 0 gives 1 and a large one tends to 0: 10 gives 0.09 and scheme 0, 0.05 gives
  // 0.95 and lets the stiffness of the two ends decide. From 0.1 to 0.9, or with equal restraints,
  // the scheme stays as it is.
  const double v = 1 / (r.SwayFactorIn + 1);
  if (v < 0.1) {
    r.DeflectionFromChord = 0;
  } else if (v > 0.9 && r.RestraintAIn > r.RestraintBIn) {
    // Scheme 3 goes with 1, and 4 with 2 below: a choice already in the right pair is kept, and
    // only one from outside it is replaced.
    if (r.DeflectionFromChord != 1 && r.DeflectionFromChord != 3) r.DeflectionFromChord = 1;
  } else if (v > 0.9 && r.RestraintAIn < r.RestraintBIn) {
    if (r.DeflectionFromChord != 2 && r.DeflectionFromChord != 4) r.DeflectionFromChord = 2;
  }
}

}  // namespace

// The pointers are borrowed from the library's items and must not outlive them. The lists keep
// library order, and their sizes become the limits to which a stored record's indexes are clamped.
Materials84 Materials84OfLibrary() {
  Materials84 m;
  for (const auto& item : fs::MaterialList().Items()) {
    if (item->FRodzaj == fs::kRodzajBeton84) {
      if (const auto* c = dynamic_cast<const fs::TBeton84Mat*>(item.get())) m.Concretes.push_back(c);
    } else if (item->FRodzaj == fs::kRodzajStalZbr84) {
      if (const auto* s = dynamic_cast<const fs::TStalZbr84Mat*>(item.get())) m.Steels.push_back(s);
    }
  }
  return m;
}

Zelbet84Run::Zelbet84Run(Zelbet84State& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
                         Zelbet84RunHost& host)
    : ZelbetRunBase(state, link, window, host), state_(state) {}

Zelbet84Run::~Zelbet84Run() = default;

bool Zelbet84Run::DesignPossible() {
  if (MaterialsUsable(state_.Context.Materials)) return true;
  ErrorBox(kTextNoMaterials84);
  return false;
}

// The dialog edits the record in place through a borrowed pointer; the run goes on owning it. With
// no dialog set the record stays as imported.
void Zelbet84Run::OpenDesignDialog(const rcdesign::ZelbetCommand& command) {
  RunDialog([&] {
    if (dialog_ != nullptr) dialog_->Show(*this, {command.X, command.Sign, command.Bar, record_.get()});
  });
}

// Messages come only after restore.Now(), so that no box opens under the wait cursor. A null
// result means the design must not start, and badSection_ marks the case where the section was the
// reason.
std::unique_ptr<rcdesign::ZelbetRecord> Zelbet84Run::ImportBarData(std::int32_t bar) {
  state_.Context.Shared.Task = &Task();
  state_.BarNumber = bar;
  badSection_ = false;
  fresh_.reset();
  host_.WaitCursor();
  CursorRestore restore(host_);
  if (!Connect(bar, restore)) return nullptr;
  // Without the bar's data the design cannot start on stale buffers: it
  // stops with the message and nothing is poked.
  if (!RequestMemberData(nullptr) || !ReadSections()) {
    restore.Now();
    ErrorBox(fk::ResText(designshell::kTextDdeConnect));
    CloseConversation();
    return nullptr;
  }
  const Zelbet84Limits limits{static_cast<int>(state_.Context.Materials.Concretes.size()),
                              static_cast<int>(state_.Context.Materials.Steels.size())};
  std::unique_ptr<rcdesign::ZelbetRecord> record;
  if (const std::optional<platform::Bytes> stored = HostBlock()) {
    Zelbet84ReadResult read = ReadZelbetRecord(*stored, limits);
    if (read.Record) {
      record = std::move(read.Record);
      // Only restraints framecalc has just given choose the scheme: stored
      // ones (own lengths, or no answer) leave the user's scheme alone.
      if (RequestRecordBuckling(*record, false)) SchemeByRestraints(*record);
      FitShapeOfSection(*record);
    } else {
      // A malformed block: told, and the design starts from a new record.
      restore.Now();
      BarErrorBox(kTextBadBlock);
    }
  }
  // Tested before a new record is built, so that a failed exchange is not taken for a bar without
  // a stored record.
  if (broken_) return nullptr;
  if (!record) {
    NewRecordInputs in;
    const fs::TPrzekroj* section = BarStartSection(Task());
    if (const fs::TProfil* profile = FirstProfileOf(section)) in.ShapeLetter = profile->FKsztalt;
    if (section != nullptr && section->Material != nullptr) in.MaterialName = section->Material->FNazwa;
    for (const auto* c : state_.Context.Materials.Concretes) in.ConcreteClasses.push_back(c->FKlasa);
    in.SteelCount = limits.SteelCount;
    in.Bar = bar;
    if (const std::optional<platform::Bytes> answer = RequestBucklingLengths(false);
        answer && answer->size() >= 32) {
      platform::BufferReader data(*answer);
      static_cast<void>(data.F64());
      std::array<double, 3> restraints{};
      for (double& v : restraints) v = data.F64();
      in.CodeRestraints = restraints;
    }
    restore.Now();
    record = std::make_unique<rcdesign::ZelbetRecord>(
        NewZelbetRecord(in, state_.Init, [this](const std::string& text) { ErrorBox(text); }));
    // Built a second time from the same inputs, because the dialog edits the first copy and
    // SendDesignToHost needs an unedited one to compare with. No message callback is given here,
    // or the same errors would be shown twice.
    fresh_ = std::make_unique<rcdesign::ZelbetRecord>(NewZelbetRecord(in, state_.Init));
  }
  restore.Now();
  if (broken_) return nullptr;
  if (!SectionAdmissible()) {
    badSection_ = true;
    CloseConversation();
    return nullptr;
  }
  PrepareColumnLengths(*record);
  // The new record as the dialog will get it: what an untouched design pokes back as "no record".
  if (fresh_) PrepareColumnLengths(*fresh_);
  TakeMemberSections();
  state_.Context.Bar = 1;
  return record;
}

// Must run again whenever ReadSections has replaced the section table, since the member holds
// pointers obtained through it.
void Zelbet84Run::TakeMemberSections() {
  rcdesign::MemberData& member = state_.Context.Shared.Member;
  const fm::TModelTables& task = Task();
  member.Length = task.Bar(1).Length;
  member.StartSection = BarStartSection(task);
  member.EndSection = EndSection(task) != nullptr ? EndSection(task) : BarStartSection(task);
}

bool Zelbet84Run::SectionAdmissible() const { return rcdesign::StartSectionAdmissible(Task()); }

void Zelbet84Run::ComputeBucklingCoefs(rcdesign::ZelbetRecord& r) { rcdesign::ComputeRecordBucklingCoefs(Task(), r); }

bool Zelbet84Run::RequestBarData() {
  if (!conversation_) return false;
  // All three sets are requested and parsed before the first is stored, so a failure at the third
  // leaves the earlier results whole.
  std::optional<designshell::TBarResultsBlock> read[3];
  for (int i = 0; i < 3; ++i) {
    const std::optional<platform::Bytes> block = RequestBarDataSet(i + 1);
    if (block) read[i] = designshell::ParseBarResultsBlock(*block);
    if (!read[i] || read[i]->Bars.empty()) return false;  // nothing is taken from a partial answer
  }
  designshell::StoreBarResults(std::move(*read[0]), Task());
  for (int i = 1; i < 3; ++i) {
    // The second and third sets pass through a scratch model, of which only the bar and node
    // tables are kept; the task itself holds the first set alone.
    fm::TModelTables scratch;
    designshell::StoreBarResults(std::move(*read[i]), scratch);
    auto tables = std::make_unique<ServiceState84::Tables>();
    tables->Bars = std::move(scratch.BarTable);
    tables->Nodes = std::move(scratch.NodeTable);
    (i == 1 ? state_.Context.Service.Total : state_.Context.Service.LongTerm) = std::move(tables);
  }
  return true;
}

bool Zelbet84Run::RequestMemberData(rcdesign::ZelbetRecord* record) {
  if (!RequestBarData()) return false;
  // The result is dropped on purpose of the return value: a missing buckling answer shows its own
  // message, and the call still returns true for the bar data.
  if (record != nullptr) RequestRecordBuckling(*record, true);
  return true;
}

bool Zelbet84Run::RequestRecordBuckling(rcdesign::ZelbetRecord& record, bool refresh) {
  // At the import a method above 1 ends here without a message, so the caller leaves the scheme
  // alone too.
  if ((!refresh && record.BucklingMethod > 1) || !conversation_) return false;
  const bool mechanics = record.BucklingMethod == 1;
  const std::optional<platform::Bytes> answer = RequestBucklingLengths(mechanics);
  // The size is checked before any field is written, so a short answer leaves the record's earlier
  // values in place.
  if (!answer || answer->size() < 32) {
    BarErrorBox(mechanics ? kTextBucklingByMechanics : kTextBucklingByCode);
    return false;
  }
  platform::BufferReader in(*answer);
  record.BucklingCoefIn = in.F64();
  record.RestraintAIn = in.F64();
  record.RestraintBIn = in.F64();
  record.SwayFactorIn = in.F64();
  if (refresh) ComputeBucklingCoefs(record);
  return true;
}

void Zelbet84Run::SendDesignToHost(std::int32_t, std::unique_ptr<rcdesign::ZelbetRecord> record) {
  host_.WaitCursor();
  // Comes before the recalculation below, so the inputs are remembered as the dialog left them.
  // The record must not be null.
  RememberInputs(*record, state_.Init);
  // Only a record without bar groups and stirrup zones can still pass for untouched; with either
  // present the recalculation is not needed.
  if (fresh_ && record->BarGroups.empty() && (!record->StirrupZones || record->StirrupZones->empty())) {
    // The design dialog writes the accidental eccentricities into the record
    // from the member as it opens and after every edit; an untouched record
    // is told apart from a new one with both recalculated alike.
    SectionStateRec84 scratch;
    RecalcDesignData(state_.Context, 1, *fresh_, scratch);
    RecalcDesignData(state_.Context, 1, *record, scratch);
  }
  std::optional<platform::Bytes> block;
  try {
    block = DesignBlockToPoke(*record, Task().Bar(1).Length, fresh_.get());
  } catch (const std::exception& e) {
    // framecalc keeps the block it has rather than a damaged one.
    host_.RestoreCursor();
    ErrorBox(e.what());
    // The wait cursor is set again after the box, to match the RestoreCursor at the end.
    host_.WaitCursor();
  }
  if (block) static_cast<void>(PokeDesignBlock(*block));
  record.reset();
  fresh_.reset();
  CloseConversation();
  host_.RestoreCursor();
}

bool Zelbet84Run::PokeActiveGroups(const rcdesign::LoadSetPair& set) {
  platform::BufferWriter out;
  out.U32(set.Id1);
  out.U32(set.Id2);
  const bool poked = PokeActiveGroupsBlock(out.Take());
  // Requested even when the poke failed, so the dialog shows what framecalc actually holds. True
  // is returned only if both steps succeeded.
  const bool refreshed = RequestMemberData(record_.get());
  if (!refreshed) ErrorBox(fk::ResText(designshell::kTextDdeConnect));
  static_cast<void>(window_.PostModelChanged(fk::kChangeActiveGroups, 0));
  return poked && refreshed;
}

bool Zelbet84Run::PokeSections(std::span<const std::uint8_t> block) {
  if (!conversation_) return false;
  static_cast<void>(PokeBarSections(block));
  // The sections framecalc now holds for the bar, whatever it did with the
  // poke: the section table is replaced only by a whole answer.
  if (!RequestBarData() || !ReadSections()) {
    ErrorBox(fk::ResText(designshell::kTextDdeConnect));
    return false;
  }
  TakeMemberSections();
  // A failure here shows its own message but does not undo the sections, so the call still returns
  // true.
  if (record_) RequestRecordBuckling(*record_, true);
  return true;
}

std::optional<platform::Bytes> Zelbet84Run::RequestBuckling(std::string_view item) { return RequestItem(item); }

}  // namespace concdesold::link
