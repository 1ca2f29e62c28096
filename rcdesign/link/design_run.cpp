/*
 * Carries out a design command from the host: it takes over the command's instance and window,
 * loads the options, imports the bar, opens the dialog and sends the finished record back. The
 * conversation made by Connect serves the requests and pokes in between, and the bar's model and
 * combinations are kept in the run itself. The flag broken_ marks a run that was cut off: it
 * silences the error boxes and makes the record be dropped instead of sent. HostBlock needs a
 * successful Connect before it, while RequestItem, PokeItem and ReadSections check the
 * conversation themselves.
 */
#include "rcdesign/link/design_run.h"

#include <string>

#include "designprotocol/design_items.h"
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
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/real48.h"

namespace rcdesign {

namespace {

namespace fa = framecalc::analysis;
namespace fd = designprotocol;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

}  // namespace

const fs::TPrzekroj* BarStartSection(const fm::TModelTables& task) { return fs::SectionTable().Get(task.Bar(1).SectionA); }

const fs::TProfil* FirstProfileOf(const fs::TPrzekroj* section) {
  return section != nullptr && !section->Profiles.empty() ? section->Profiles.front().get() : nullptr;
}

// Admits concrete sections alone. The tests run from the section to its material and then its
// first profile, so that a missing one ends in false before it is used.
bool StartSectionAdmissible(const fm::TModelTables& task) {
  const fs::TPrzekroj* section = BarStartSection(task);
  if (section == nullptr || section->Material == nullptr) return false;
  const std::uint8_t kind = section->Material->FRodzaj;
  if (kind != fs::kRodzajBeton && kind != fs::kRodzajBeton84) return false;
  // A free section may hold several profiles, but the design works from the first one, so exactly
  // one is accepted.
  if (section->Kind == fs::kSectionFree && section->ProfileCount() != 1) return false;
  const fs::TProfil* profile = FirstProfileOf(section);
  return profile != nullptr && profile->FRodzaj != fs::kColdFormed;
}

void ComputeRecordBucklingCoefs(const fm::TModelTables& task, ZelbetRecord& r) {
  // Just the low byte of Release goes to the coefficient routines.
  const int release = task.Bar(1).Release & 0xFF;
  // The six-byte reals the record keeps.
  auto asStored = [](double v) { return platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v; };
  // Both methods leave their result in rec.mu. Their return value is dropped, so the caller gets a
  // coefficient but no sign of failure.
  auto coef = [&](double ma, double kv, double mb) {
    fa::TBucklingRec rec;
    if (r.BucklingMethod == 1) {
      static_cast<void>(fa::CalcBucklingCoefExact(release, rec, ma, kv, mb));
    } else {
      static_cast<void>(fa::CalcBucklingCoefPN(release, rec, ma, kv, mb));
    }
    return asStored(rec.mu);
  };
  r.BucklingCoefOut = coef(r.RestraintAOut, r.SwayFactorOut, r.RestraintBOut);
  r.BucklingCoefIn = coef(r.RestraintAIn, r.SwayFactorIn, r.RestraintBIn);
}

ZelbetRunBase::ZelbetRunBase(ZelbetRequestState& request, designshell::TFramecalcLink& link,
                             designshell::THostWindow& window, ZelbetRunHost& host)
    : request_(request), link_(link), window_(window), host_(host) {
  link_.SetInstance(request_.InstanceNumber);
  window_.SetHandle(request_.HostWindow);
}

ZelbetRunBase::~ZelbetRunBase() = default;

std::string ZelbetRunBase::TextOf(std::uint16_t text) { return fk::ResText(text); }

void ZelbetRunBase::ErrorBox(const std::string& text) {
  // Once the run is broken, no box may hold up its end.
  if (!broken_) fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError);
}

void ZelbetRunBase::BarErrorBox(std::uint16_t text) {
  ErrorBox(fk::ResText(text) + " " + fk::FloatToTextRight(4, 0, request_.BarNumber));
}

// True means the command was recognised, not that a design was made: DoWymiaruj may return early
// and the answer is still true.
bool ZelbetRunBase::ZelbetDdeServerCallback(std::string_view command) {
  const ZelbetCommand parsed = ParseZelbetCommand(command);
  switch (parsed.Kind) {
    case ZelbetCommandKind::kDesign:
      DoWymiaruj(parsed);
      return true;
    case ZelbetCommandKind::kEnd:
      host_.EndProgram();
      return true;
    case ZelbetCommandKind::kUnknown:
      break;
  }
  return false;
}

void ZelbetRunBase::DoWymiaruj(const ZelbetCommand& command) {
  // Without a positive panel number the panel used last stays current.
  if (command.Panel > 0) request_.CurrentPanel = command.Panel;
  request_.InstanceNumber = command.Instance;
  request_.HostWindow = command.HostWindow;
  request_.TaskName = command.Task;
  // The link and the window were set up for the request at construction; a later command may come
  // from another instance, so both are pointed anew before any exchange.
  link_.SetInstance(command.Instance);
  window_.SetHandle(command.HostWindow);
  fk::Parametry2D().LoadFromRegistry();
  if (!DesignPossible()) return;
  std::unique_ptr<ZelbetRecord> record = ImportBarData(command.Bar);
  if (!record) {
    // Import can fail for other reasons too; this box is shown just for an unsuitable section.
    if (badSection_) ErrorBox(kTextBadSection);
    return;
  }
  // Only a side file read whole gives the envelopes over the combinations;
  // a request without one designs for the active load set alone.
  combinationFileRead_ = fm::ReadCombinationFile(fk::WorkingFolder() + "Temp" + std::to_string(request_.HostWindow),
                                                Task(), Combinations()) == fm::TCombinationRead::Read;
  record_ = std::move(record);
  OpenDesignDialog(command);
  // The run may break while the dialog is open. The record is then discarded and the options are
  // not written to the registry.
  if (broken_) {
    record_.reset();
    return;
  }
  SendDesignToHost(command.Bar, std::move(record_));
  fk::Parametry2D().SaveToRegistry();
}

void ZelbetRunBase::RunDialog(const std::function<void()>& show) {
  dialogOpen_ = true;
  show();
  dialogOpen_ = false;
  // The host's window comes forward again after the dialog, unless the run has broken.
  if (!broken_) static_cast<void>(window_.Raise());
}

bool ZelbetRunBase::Connect(std::int32_t bar, CursorRestore& restore) {
  // The former conversation is closed before the new one takes its place.
  CloseConversation();
  conversation_ = link_.Connect(bar);
  if (conversation_) return true;
  // The cursor is put back before the error box waits for the user; the program ends after it.
  restore.Now();
  ErrorBox(designshell::kTextDdeConnect);
  host_.EndProgram();
  return false;
}

std::optional<platform::Bytes> ZelbetRunBase::HostBlock() {
  platform::Bytes stored;
  if (std::optional<platform::Bytes> answer = conversation_->Request(fd::kItemConcrete)) stored = std::move(*answer);
  // An empty answer and one of two zero bytes both mean that the host holds no design for the bar.
  if (stored.empty() || (stored.size() == 2 && stored[0] == 0 && stored[1] == 0)) return std::nullopt;
  return stored;
}

bool ZelbetRunBase::ReadSections() {
  if (!conversation_) return false;
  const std::optional<platform::Bytes> block = conversation_->Request(fd::kItemBarSections);
  const fm::TPretRec& bar = Task().Bar(1);
  // Without an answer the sections stay as they are and the result is false.
  return block && designshell::StoreBarSections(bar.SectionA, bar.SectionB, *block);
}

fm::TModelTables& ZelbetRunBase::Task() { return task_; }

const fm::TModelTables& ZelbetRunBase::Task() const { return task_; }

fm::TCombinationArrays& ZelbetRunBase::Combinations() { return combinations_; }

const fm::TCombinationArrays& ZelbetRunBase::Combinations() const { return combinations_; }

void ZelbetRunBase::FitShapeOfSection(ZelbetRecord& record) const {
  if (const fs::TProfil* profile = FirstProfileOf(BarStartSection(Task()));
      profile != nullptr && profile->FKsztalt != record.ShapeLetter) {
    // Bars and stirrup zones are laid out for one shape, so a new shape letter empties them. With
    // the same letter, or no profile, the record is left alone.
    record.BarGroups.clear();
    record.StirrupZones.reset();
    record.ShapeLetter = profile->FKsztalt;
  }
}

void ZelbetRunBase::PrepareColumnLengths(ZelbetRecord& record) const {
  const double length = Task().Bar(1).Length;
  // Zero stands for a length not yet given and takes the bar's own length; an entered one is kept.
  if (fk::FloatSign(record.ColumnLengthIn) == 0) record.ColumnLengthIn = length;
  if (fk::FloatSign(record.ColumnLengthOut) == 0) record.ColumnLengthOut = length;
  ComputeRecordBucklingCoefs(Task(), record);
}

std::optional<platform::Bytes> ZelbetRunBase::RequestItem(std::string_view item) {
  if (!conversation_) return std::nullopt;
  return conversation_->Request(item);
}

bool ZelbetRunBase::PokeItem(std::string_view item, std::span<const std::uint8_t> data) {
  return conversation_ && conversation_->Poke(item, data);
}

std::optional<platform::Bytes> ZelbetRunBase::RequestBarDataSet(int set) {
  const std::string_view items[] = {fd::kItemBarData, fd::kItemBarDataCharacteristic, fd::kItemBarDataLongTerm};
  // Sets count from 1 to 3, so 2 picks the characteristic data; a number outside that range would
  // index past the array.
  return RequestItem(items[set - 1]);
}

std::optional<platform::Bytes> ZelbetRunBase::RequestBucklingLengths(bool mechanics) {
  return RequestItem(mechanics ? fd::kItemBucklingLengths : fd::kItemBucklingLengthsCode);
}

bool ZelbetRunBase::PokeDesignBlock(std::span<const std::uint8_t> block) { return PokeItem(fd::kItemConcrete, block); }

bool ZelbetRunBase::PokeBarSections(std::span<const std::uint8_t> block) {
  return PokeItem(fd::kItemBarSections, block);
}

bool ZelbetRunBase::PokeActiveGroupsBlock(std::span<const std::uint8_t> block) {
  return PokeItem(fd::kItemActiveGroups, block);
}

void ZelbetRunBase::NotifyDesignChanged(std::uintptr_t dialog) {
  static_cast<void>(window_.PostModelChanged(fk::kChangeDesignData, dialog));
}

}  // namespace rcdesign
