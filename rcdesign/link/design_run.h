#pragma once
// The design request as concdes and concdesold both run it: the service's
// execute commands, the request's numbers taken into the state, one
// conversation on the bar's topic from the import to the poke of the
// record, the cursor while framecalc is asked and no boxes once the link
// broke. Each program gives its import, its design dialog and the block it
// pokes back. No Qt.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "designshell/framecalc_link.h"
#include "designshell/host_window.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/link/zelbet_command.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TPrzekroj;
class TProfil;
}  // namespace framecalc::sections

namespace rcdesign {

// A section neither program designs.
inline constexpr std::uint16_t kTextBadSection = 801;

// What the run asks of the program around it.
class ZelbetRunHost {
 public:
  virtual ~ZelbetRunHost() = default;
  virtual void WaitCursor() {}
  virtual void RestoreCursor() {}
  // The program ends once control is back in its event loop.
  virtual void EndProgram() = 0;
};

// The request's part of either program's state, replaced by every
// "Wymiaruj".
struct ZelbetRequestState {
  std::uint32_t InstanceNumber = 0;
  std::uint32_t HostWindow = 0;
  std::string TaskName;
  std::int32_t BarNumber = 0;
  int CurrentPanel = 0;
};

// The section at the start of the imported bar (bar 1 of the run's task),
// and a section's first profile (null without one).
const framecalc::sections::TPrzekroj* BarStartSection(const framecalc::model::TModelTables& task);
const framecalc::sections::TProfil* FirstProfileOf(const framecalc::sections::TPrzekroj* section);

// Whether the imported bar's start section can be designed: a concrete of
// either code, a free section of one profile only, nothing cold-formed.
bool StartSectionAdmissible(const framecalc::model::TModelTables& task);
// The record's buckling coefficients out of and in the plane by its method
// for the imported bar's releases, as the record's six-byte reals keep them.
void ComputeRecordBucklingCoefs(const framecalc::model::TModelTables& task, ZelbetRecord& record);

class ZelbetRunBase {
 public:
  // `link` and `window` are framecalc's service and main window; a design
  // command points them at the instance and window it names.
  ZelbetRunBase(ZelbetRequestState& request, designshell::TFramecalcLink& link, designshell::THostWindow& window,
                ZelbetRunHost& host);
  virtual ~ZelbetRunBase();
  ZelbetRunBase(const ZelbetRunBase&) = delete;
  ZelbetRunBase& operator=(const ZelbetRunBase&) = delete;

  // The service's execute: true (acknowledged) for a design command, after
  // the dialog closed and the record went back, and for "Zakoncz"; false
  // for any other text, which starts nothing.
  bool ZelbetDdeServerCallback(std::string_view command);
  // The design request: the bar imported, the design dialog over its
  // record, the record poked back.
  void DoWymiaruj(const ZelbetCommand& command);
  // The tables the request unpacks framecalc's blocks into (the bar, its
  // results and loads, its end nodes, the group sets): the run's task.
  framecalc::model::TModelTables& Task();
  const framecalc::model::TModelTables& Task() const;
  // The combination results of the side file the request read.
  framecalc::model::TCombinationArrays& Combinations();
  const framecalc::model::TCombinationArrays& Combinations() const;
  // framecalc broke a conversation (the program shows text 397 and ends).
  void LinkBroken() { broken_ = true; }
  bool BadSection() const { return badSection_; }
  bool DialogOpen() const { return dialogOpen_; }
  // 1127 to framecalc's window: design data changed (wParam the dialog).
  void NotifyDesignChanged(std::uintptr_t dialog);

  // Opens the conversation on the bar and returns its record ready for the
  // dialog; nothing when the bar cannot be designed (BadSection set: the
  // request shows text 801) or framecalc could not give what the design
  // needs (told).
  virtual std::unique_ptr<ZelbetRecord> ImportBarData(std::int32_t bar) = 0;
  // The record's block poked back and the conversation closed.
  virtual void SendDesignToHost(std::int32_t bar, std::unique_ptr<ZelbetRecord> record) = 0;

 protected:
  // Before anything is asked of framecalc; false: the design is refused
  // (told).
  virtual bool DesignPossible() { return true; }
  // The design dialog over record_ for the command's cursor and side.
  virtual void OpenDesignDialog(const ZelbetCommand& command) = 0;
  // Shows a dialog, modal; framecalc's window comes to the front when it
  // closes.
  void RunDialog(const std::function<void()>& show);

  // Restores the cursor once: when told, at the latest when it goes.
  class CursorRestore {
   public:
    explicit CursorRestore(ZelbetRunHost& host) : host_(host) {}
    ~CursorRestore() { Now(); }
    CursorRestore(const CursorRestore&) = delete;
    CursorRestore& operator=(const CursorRestore&) = delete;
    void Now() {
      if (!done_) host_.RestoreCursor();
      done_ = true;
    }

   private:
    ZelbetRunHost& host_;
    bool done_ = false;
  };
  // A new conversation on the bar. Without one the user is told and the
  // program ends.
  bool Connect(std::int32_t bar, CursorRestore& restore);
  void CloseConversation() { conversation_.reset(); }
  // The design block framecalc holds for the bar, nothing without one (a
  // length word of 0 is framecalc's "no block", as no data is).
  std::optional<platform::Bytes> HostBlock();
  // The bar's sections into the section table.
  bool ReadSections();
  // A record made for another shape of section loses its bar groups and
  // stirrup zones.
  void FitShapeOfSection(ZelbetRecord& record) const;
  // Column lengths of 0 become the bar's length, and the buckling
  // coefficients follow the record's method.
  void PrepareColumnLengths(ZelbetRecord& record) const;
  std::optional<platform::Bytes> RequestItem(std::string_view item);
  bool PokeItem(std::string_view item, std::span<const std::uint8_t> data);
  // framecalc's items of the request: the bar's data of result set 1 (the
  // design loads), 2 (all service loads) or 3 (the long-term part), its
  // buckling lengths by mechanics or by the code, the design block, the
  // bar's sections and the active load groups.
  std::optional<platform::Bytes> RequestBarDataSet(int set);
  std::optional<platform::Bytes> RequestBucklingLengths(bool mechanics);
  bool PokeDesignBlock(std::span<const std::uint8_t> block);
  bool PokeBarSections(std::span<const std::uint8_t> block);
  bool PokeActiveGroupsBlock(std::span<const std::uint8_t> block);

  // No box once the link broke.
  void ErrorBox(const std::string& text);
  void ErrorBox(std::uint16_t text) { ErrorBox(TextOf(text)); }
  // The text and the bar's number.
  void BarErrorBox(std::uint16_t text);

  ZelbetRequestState& request_;
  designshell::TFramecalcLink& link_;
  designshell::THostWindow& window_;
  ZelbetRunHost& host_;
  std::unique_ptr<designshell::TLinkConversation> conversation_;
  // The record of the open dialog (null outside a design).
  std::unique_ptr<ZelbetRecord> record_;
  bool broken_ = false;
  bool badSection_ = false;
  // This request's side file of the combination results was read.
  bool combinationFileRead_ = false;
  bool dialogOpen_ = false;

 private:
  static std::string TextOf(std::uint16_t text);

  // The run's task: the tables and combination arrays framecalc's blocks
  // and the side file are unpacked into.
  framecalc::model::TModelTables task_;
  framecalc::model::TCombinationArrays combinations_;
};

}  // namespace rcdesign
