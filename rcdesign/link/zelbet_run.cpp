/*
 * Carries one bar through a design with framecalc: import over a conversation, a modal dialog, and
 * the poke of the resulting record. The import fills the result sets, then reads the sections, and
 * only then takes the stored block or creates a record, because the later steps look up the bar's
 * section in those tables. While the dialog is open, the poke and request methods refresh the same
 * tables and the buckling inputs of the same record. Materials, options and remembered inputs live
 * in the ZelbetState, which may outlive the run.
 */
#include "rcdesign/link/zelbet_run.h"

#include <algorithm>
#include <cmath>

#include "designshell/packed_block_reader.h"
#include "designshell/shell_texts.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/real48.h"
#include "rcdesign/link/zelbet_block.h"

namespace rcdesign {

namespace {

namespace fa = framecalc::analysis;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

constexpr std::uint8_t kConcreteKind = framecalc::sections::kRodzajBeton;
constexpr std::uint8_t kReinforcingSteelKind = framecalc::sections::kRodzajStalZbr;

// The first character of a UTF-8 text replaced by the byte 0xC1 of the
// library's code page.
std::string WithFirstReplaced(const std::string& name) {
  // With an empty name the substr below would start past the end and throw.
  if (name.empty()) return name;
  // Continuation bytes (10xxxxxx) belong to the first character and are skipped with it. "B20"
  // loses one byte and "Ł20" two; both become "Á20", the Á being the two bytes C3 81.
  std::size_t n = 1;
  while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
  return "\xC3\x81" + name.substr(n);
}

}  // namespace

RcMaterials RcMaterialsOfLibrary() {
  RcMaterials m;
  // The lists hold bare pointers into the library's items, so they are valid only as long as the
  // library keeps those items. A record's concrete and steel indexes are positions in these lists,
  // which makes the order significant.
  for (const auto& item : fs::MaterialList().Items()) {
    if (item->FRodzaj == kConcreteKind) {
      // An item whose class does not match its kind is left out of the list.
      if (const auto* c = dynamic_cast<const fs::TBetonMat*>(item.get())) m.Concretes.push_back(c);
    } else if (item->FRodzaj == kReinforcingSteelKind) {
      if (const auto* s = dynamic_cast<const fs::TStalZbrMat*>(item.get())) m.Steels.push_back(s);
    }
  }
  return m;
}

ZelbetRun::ZelbetRun(ZelbetState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
                     ZelbetRunHost& host)
    : ZelbetRunBase(state, link, window, host),
      state_(state),
      allLoads_(std::make_unique<fm::TModelTables>()),
      longTerm_(std::make_unique<fm::TModelTables>()) {
  // The Context gets plain pointers to tables this run owns; the destructor has to take them back.
  state_.Context.Task = &Task();
  state_.Context.Combinations = &Combinations();
}

// Each pointer is cleared only if it still points into this run, so one set by another run in the
// meantime stays.
ZelbetRun::~ZelbetRun() {
  // The state may outlive the run: it keeps no pointer into the run.
  if (state_.Context.Task == &Task()) state_.Context.Task = nullptr;
  if (state_.Context.Combinations == &Combinations()) state_.Context.Combinations = nullptr;
}

// A number other than 2 or 3 gives the task's own tables, which are set 1.
fm::TModelTables& ZelbetRun::BarData(int resultSet) {
  if (resultSet == 2) return *allLoads_;
  if (resultSet == 3) return *longTerm_;
  return Task();
}

void ZelbetRun::OpenDesignDialog(const ZelbetCommand& command) {
  state_.Context.CombinationFileRead = combinationFileRead_;
  // The dialog gets the record on loan: record_ keeps the ownership and must stay in place until
  // the modal call returns.
  ShowDesignDialog({.X = command.X, .Sign = command.Sign, .Bar = command.Bar, .Record = record_.get()});
}

void ZelbetRun::ShowDesignDialog(const DesignDialogArgs& args) {
  RunDialog([&] { dialog_->Show(*this, args); });
}

// Returns null when the design cannot go on: no connection, no bar data or sections, a
// conversation broken on the way, or a section that is not admissible. A stored block that cannot
// be read is no such reason; it leads to a new record.
std::unique_ptr<ZelbetRecord> ZelbetRun::ImportBarData(std::int32_t bar) {
  state_.BarNumber = bar;
  // The flags describe one import, so those of the previous bar are cleared before anything can
  // fail.
  badSection_ = false;
  keepHostBlock_ = false;
  sectionsLost_ = false;
  host_.WaitCursor();
  CursorRestore restore(host_);
  if (!Connect(bar, restore)) return nullptr;
  // Without the bar's data or sections there is nothing to design: the
  // user is told, the design stops and framecalc keeps its block.
  if (!RequestBucklingData(nullptr) || !ReadSections()) {
    restore.Now();
    BarErrorBox(kTextNoBarData);
    CloseConversation();
    return nullptr;
  }
  std::unique_ptr<ZelbetRecord> record;
  if (const std::optional<platform::Bytes> stored = HostBlock()) {
    const ZelbetReadLimits limits{static_cast<int>(state_.Context.Materials.Concretes.size()),
                                  static_cast<int>(state_.Context.Materials.Steels.size())};
    ZelbetReadResult read = ReadZelbetRecord(*stored, limits);
    if (read.Record) {
      if (read.DefaultBarDiameterIndex) {
        // The options exist twice, in the state and in the Context the computations read, so both
        // take the index.
        state_.Options.BarDiameterIndex = *read.DefaultBarDiameterIndex;
        state_.Context.Options.BarDiameterIndex = *read.DefaultBarDiameterIndex;
      }
      record = std::move(read.Record);
      // Called without the second argument, so BucklingCoefIn becomes the value framecalc sends
      // and is not computed here.
      RequestRecordBuckling(*record);
      FitShapeOfSection(*record);
    } else {
      // A block this program cannot read is left to framecalc as it is
      // until the design is poked; the design starts afresh.
      restore.Now();
      BarErrorBox(kTextBadZelbetBlock);
      keepHostBlock_ = true;
    }
  }
  // A request above may have broken the conversation, so this is tested before framecalc is asked
  // again.
  if (broken_) return nullptr;
  if (!record) {
    std::optional<fa::TBucklingRec> buckling;
    // The size is checked before unpacking, and a short answer counts as none. `buckling` then
    // stays empty and CreateZelbetRecord uses its fallback values.
    if (const std::optional<platform::Bytes> answer = RequestBucklingLengths(false);
        answer && answer->size() >= fa::kBucklingRecSize) {
      buckling = fa::UnpackBucklingRec(*answer);
    }
    // CreateZelbetRecord may show a message box, so the wait cursor has to go first.
    restore.Now();
    record = CreateZelbetRecord(bar, buckling);
  }
  restore.Now();
  if (broken_) return nullptr;
  if (!SectionAdmissible()) {
    // Marks why this import returned null, as opposed to missing data or a lost connection.
    badSection_ = true;
    CloseConversation();
    return nullptr;
  }
  PrepareColumnLengths(*record);
  return record;
}

bool ZelbetRun::SectionAdmissible() const { return StartSectionAdmissible(Task()); }

void ZelbetRun::ComputeBucklingCoefs(ZelbetRecord& r) { ComputeRecordBucklingCoefs(Task(), r); }

// Asks for all three sets even after one has failed, so the others are still brought up to date.
// True means that each set came with at least one bar.
bool ZelbetRun::RequestBarData() {
  if (!conversation_) return false;
  bool all = true;
  for (int set = 1; set <= 3; ++set) {
    const std::optional<platform::Bytes> block = RequestBarDataSet(set);
    std::optional<designshell::TBarResultsBlock> read;
    if (block) read = designshell::ParseBarResultsBlock(*block);
    // A set that did not come keeps what it held: the dialog goes on with it.
    if (!read || read->Bars.empty()) {
      all = false;
      continue;
    }
    designshell::StoreBarResults(std::move(*read), BarData(set));
  }
  return all;
}

// The result sets come first, because computing the coefficient reads the bar from Task(). When a
// set is missing, the record is left untouched, though sets that did arrive are already stored.
bool ZelbetRun::RequestBucklingData(ZelbetRecord* record) {
  if (!RequestBarData()) {
    // At the import the caller tells; with the dialog open it stays open.
    if (dialogOpen_) BarErrorBox(kTextNoBarData);
    return false;
  }
  // With the dialog open the coefficient follows the new restraints by the
  // record's method, as at the import.
  if (record != nullptr) RequestRecordBuckling(*record, dialogOpen_);
  return true;
}

void ZelbetRun::RequestRecordBuckling(ZelbetRecord& record, bool computeCoefficient) {
  // Only methods 0 (by the code) and 1 (by mechanics) have an item to request; with a higher
  // method the record keeps its values.
  if (record.BucklingMethod > 1 || !conversation_) return;
  const bool mechanics = record.BucklingMethod == 1;
  const std::optional<platform::Bytes> answer = RequestBucklingLengths(mechanics);
  // The 32 bytes are the four doubles read below: coefficient, restraint A, restraint B, sway
  // factor. A shorter answer is refused before the record is changed.
  if (!answer || answer->size() < 32) {
    if (!broken_) BarErrorBox(mechanics ? kTextBucklingByMechanics : kTextBucklingByCode);
    return;
  }
  platform::BufferReader in(*answer);
  const double mu = in.F64();
  record.RestraintAIn = in.F64();
  record.RestraintBIn = in.F64();
  record.SwayFactorIn = in.F64();
  record.BucklingCoefIn = mu;
  if (!computeCoefficient) return;
  // The computation gets the whole record, so BucklingCoefOut is put back afterwards; only the
  // in-plane coefficient is to follow the new restraints.
  const double out = record.BucklingCoefOut;
  ComputeRecordBucklingCoefs(Task(), record);
  record.BucklingCoefOut = out;
}

std::unique_ptr<ZelbetRecord> ZelbetRun::CreateZelbetRecord(std::int32_t bar,
                                                            const std::optional<fa::TBucklingRec>& buckling) {
  auto r = std::make_unique<ZelbetRecord>();
  const ZelbetInitValues& init = state_.Init;
  const fs::TPrzekroj* section = BarStartSection(Task());
  // Without a section or a profile the letter keeps the record's default.
  if (const fs::TProfil* profile = FirstProfileOf(section)) r->ShapeLetter = profile->FKsztalt;
  // The fallback when no concrete of the library is found in the material's name.
  r->ConcreteIndex = 1;
  if (section != nullptr && section->Material != nullptr) {
    std::string name = fk::UpperStr(section->Material->FNazwa);
    // Blanks are removed so that a material named "Beton B 25" becomes "BETONB25" and contains a
    // concrete named "B25".
    std::erase(name, ' ');
    const auto& concretes = state_.Context.Materials.Concretes;
    for (std::size_t i = 0; i < concretes.size(); ++i) {
      const std::string concrete = fk::TrimStr(concretes[i]->FNazwa);
      // An empty text is found in every string, so a nameless concrete would match each section.
      if (concrete.empty()) continue;
      // The search does not stop at a match, so the last one wins. If the library lists "B3"
      // before "B37", a section of B37 matches both and ends with the index of "B37".
      if (name.find(concrete) != std::string::npos) r->ConcreteIndex = static_cast<std::uint8_t>(i);
      if (name.find(WithFirstReplaced(concrete)) != std::string::npos) r->ConcreteIndex = static_cast<std::uint8_t>(i);
    }
  }
  // From here the record takes what the previous design of the run left through RememberInputs or,
  // before that, what LoadZelbetInitValues read.
  r->SteelIndex = init.SteelIndex;
  r->StirrupDiameterIndex = init.StirrupDiameterIndex;
  r->StirrupSteelIndex = init.StirrupSteelIndex;
  r->FactorGb1 = init.Gb1;
  r->FactorGb2 = init.Gb2;
  r->FactorGb3 = init.Gb3;
  r->FactorMb1 = init.Mb1;
  r->FactorMb2 = init.Mb2;
  r->FactorMb3 = init.Mb3;
  r->FactorMb4 = init.Mb4;
  r->FactorMa1 = init.Ma1;
  r->FactorMa2 = init.Ma2;
  r->FactorMa3 = init.Ma3;
  r->Cover = init.Cover;
  r->LongTermOnly = init.LongTermOnly ? 1 : 0;
  r->CreepCoefficient = init.Kappa;
  r->CrackLimitIndex = init.CrackLimitIndex;
  r->DeflectionLimitIndex = init.DeflectionLimitIndex;
  r->SupportEdgeA = init.SupportEdgeA;
  r->SupportEdgeB = init.SupportEdgeB;
  r->OverhangA = init.OverhangA;
  r->OverhangB = init.OverhangB;
  // A new record starts from the code's beta, whatever was remembered.
  r->CrackBeta = 1.7;
  if (buckling) {
    r->RestraintAIn = buckling->ma;
    r->RestraintBIn = buckling->mb;
    r->SwayFactorIn = buckling->kv;
  } else {
    // Without an answer the three inputs get fixed values and the user is told, but the record is
    // still created and returned.
    r->RestraintAIn = 0;
    r->RestraintBIn = 0;
    r->SwayFactorIn = 1e20;
    // BarErrorBox is passed no bar, and this method can be called without ImportBarData having set
    // the number.
    state_.BarNumber = bar;
    BarErrorBox(kTextBucklingByCode);
  }
  return r;
}

// Ends the design whatever becomes of the poke: the inputs are remembered, the record is destroyed
// and the conversation is closed.
void ZelbetRun::SendDesignToHost(std::int32_t bar, std::unique_ptr<ZelbetRecord> record) {
  static_cast<void>(bar);
  host_.WaitCursor();
  RememberInputs(*record, state_.Init);
  const double length = Task().Bar(1).Length;
  // A column length within 1e-5 of the bar's length is stored as 0. With a bar of 3.5, a length of
  // 3.500004 becomes 0 while 3.51 is kept.
  if (std::fabs(record->ColumnLengthIn - length) <= 1e-5) record->ColumnLengthIn = 0;
  if (std::fabs(record->ColumnLengthOut - length) <= 1e-5) record->ColumnLengthOut = 0;
  // Stays empty when nothing may be poked: after a refused block with no bar groups designed, or
  // when WriteZelbetRecord throws.
  std::optional<platform::Bytes> block;
  if (record->BarGroups.empty()) {
    // The zero block would delete a block this program could not read.
    if (!keepHostBlock_) block = platform::Bytes{0, 0};
  } else {
    try {
      block = WriteZelbetRecord(*record, state_.OwnVersion);
    } catch (const std::exception& e) {
      // framecalc keeps the block it has rather than a damaged one.
      host_.RestoreCursor();
      fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
      host_.WaitCursor();
    }
  }
  if (block) static_cast<void>(PokeDesignBlock(*block));
  record.reset();
  CloseConversation();
  host_.RestoreCursor();
}

// The data are requested again and the window is notified even if the poke failed, so the dialog
// shows what framecalc holds. True needs both the poke and the refresh to succeed.
bool ZelbetRun::PokeActiveGroups(const LoadSetPair& set) {
  const bool poked = PokeActiveLoadSet(*this, set);
  const bool refreshed = RequestBucklingData(record_.get());
  static_cast<void>(window_.PostModelChanged(fk::kChangeActiveGroups, 0));
  return poked && refreshed;
}

// A failed poke does not stop the reading back; it only makes the result false at the end. The bar
// data must come before the sections, as in the import.
bool ZelbetRun::PokeSections(std::span<const std::uint8_t> block) {
  const bool poked = PokeBarSections(block);
  if (!RequestBarData()) {
    BarErrorBox(kTextNoBarData);
    return false;
  }
  if (!ReadSections()) {
    // framecalc may hold the poked sections while this program holds others:
    // the program ends rather than design on sections framecalc does not have.
    BarErrorBox(kTextNoBarData);
    // Set before EndProgram, so that SectionsLost already answers true to code that runs while the
    // program ends.
    sectionsLost_ = true;
    host_.EndProgram();
    return false;
  }
  // After a section edit the coefficient is framecalc's, which knows the new section.
  if (record_) RequestRecordBuckling(*record_);
  return poked;
}

std::optional<std::vector<std::uint8_t>> ZelbetRun::Request(std::string_view item) { return RequestItem(item); }

bool ZelbetRun::Poke(std::string_view item, std::span<const std::uint8_t> data) { return PokeItem(item, data); }

// The DesignHost form for the checks: it refreshes the record of the open dialog, or only the
// result sets when there is none. The interface returns nothing, so the outcome is dropped.
void ZelbetRun::RequestBucklingData() { static_cast<void>(RequestBucklingData(record_.get())); }

}  // namespace rcdesign
