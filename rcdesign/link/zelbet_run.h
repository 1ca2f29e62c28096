#pragma once
// concdes's side of the link with framecalc: the execute commands of its
// service, the design request ("Wymiaruj": import the bar, read the side
// file, the design dialog, the record poked back) and what the dialog and
// the checks ask of framecalc while it is open. One conversation on the
// bar's topic lives from the import to the poke of the record; the run is
// the checks' DesignHost over it.
//
// No Qt: the link, framecalc's window, the cursor, the end of the program
// and the design dialog come in through interfaces, so a test drives the
// whole request.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "designshell/framecalc_link.h"
#include "designshell/host_window.h"
#include "designshell/version_words.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/checks/member/design_host.h"
#include "rcdesign/link/design_run.h"
#include "rcdesign/link/zelbet_command.h"
#include "rcdesign/link/zelbet_options.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

// Texts of the run (the shell's own are the design shell's).
inline constexpr std::uint16_t kTextBucklingByMechanics = 310;  // + " " + bar
inline constexpr std::uint16_t kTextBucklingByCode = 338;       // + " " + bar
inline constexpr std::uint16_t kTextNoBarData = 1651;           // + " " + bar
inline constexpr std::uint16_t kTextBadZelbetBlock = 1652;      // + " " + bar

class ZelbetRun;

// What the design dialog is opened with.
struct DesignDialogArgs {
  double X = 0;   // m, the design cursor
  int Sign = 1;   // orientation of the member view
  std::int32_t Bar = 0;
  ZelbetRecord* Record = nullptr;
};

// The main design dialog as ShowDesignDialog sees it: shown modally for the
// bar just imported; it returns when the user has closed it.
class DesignDialog {
 public:
  virtual ~DesignDialog() = default;
  virtual void Show(ZelbetRun& run, const DesignDialogArgs& args) = 0;
};

// Until the dialog is plugged in: closes at once, the record goes back as
// imported.
class CloseDesignDialogAtOnce final : public DesignDialog {
 public:
  void Show(ZelbetRun&, const DesignDialogArgs&) override {}
};

// The program-wide state of concdes: set at start, the request's part
// replaced by every "Wymiaruj".
struct ZelbetState : ZelbetRequestState {
  std::uint16_t OwnVersion = 0;  // written into every record
  std::uint16_t FramecalcVersion = designshell::kDefaultFramecalcVersion;  // the sections' stream version
  std::string HelpFile;

  ZelbetOptions Options;
  ZelbetInitValues Init;
  // The materials (concretes and reinforcing steels of the library, in
  // library order), the options the computations read, and the rest of the
  // design dialog's working state.
  DesignContext Context;
};

// The concretes (kind 2) and reinforcing steels (kind 3) of the library in
// library order.
RcMaterials RcMaterialsOfLibrary();

class ZelbetRun final : public ZelbetRunBase, public DesignHost {
 public:
  // `link` and `window` are framecalc's service and main window; a design
  // command points them at the instance and window it names.
  ZelbetRun(ZelbetState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
            ZelbetRunHost& host);
  ~ZelbetRun() override;

  ZelbetState& State() { return state_; }
  designshell::THostWindow& HostWindow() { return window_; }
  // Null: the dialog closes at once.
  void SetDesignDialog(DesignDialog* dialog) { dialog_ = dialog != nullptr ? dialog : &closeAtOnce_; }

  // The design dialog for the imported record, modal; framecalc's window
  // comes to the front when it closes.
  void ShowDesignDialog(const DesignDialogArgs& args);

  std::unique_ptr<ZelbetRecord> ImportBarData(std::int32_t bar) override;
  // The three bar-data items into the three result sets and, with a
  // record, its buckling item. False when a bar-data item brought nothing:
  // with the dialog open a DDE error is shown and the dialog keeps its
  // record; at the import the design stops.
  bool RequestBucklingData(ZelbetRecord* record);
  // A new record for the bar of the result sets; `buckling` is the answer
  // of "PNDlugoscWyb" when there was one.
  std::unique_ptr<ZelbetRecord> CreateZelbetRecord(std::int32_t bar,
                                                   const std::optional<framecalc::analysis::TBucklingRec>& buckling);
  // Takes the remembered inputs from the record, pokes it to "Zelbet" (the
  // 2-byte 0 without a bar group) and closes the conversation.
  void SendDesignToHost(std::int32_t bar, std::unique_ptr<ZelbetRecord> record) override;

  // While the dialog is open: "AktywneObc" poked, then the bar data and
  // buckling requested again, and framecalc told (1127, 0x800).
  bool PokeActiveGroups(const LoadSetPair& set);
  // A section edited: the bar's sections poked, then the bar data, the
  // sections read back and the buckling item. False (DDE error shown) when
  // framecalc gave nothing back; when the sections did not come back the
  // program ends (SectionsLost).
  bool PokeSections(std::span<const std::uint8_t> block);
  bool SectionsLost() const { return sectionsLost_; }

  // DesignHost over the open conversation.
  std::optional<std::vector<std::uint8_t>> Request(std::string_view item) override;
  bool Poke(std::string_view item, std::span<const std::uint8_t> data) override;
  void RequestBucklingData() override;

  // The result sets, each tables the run holds: 1 the design loads (the
  // run's task), 2 all service loads, 3 the long-term part.
  framecalc::model::TModelTables& BarData(int resultSet);
  // The record of the open dialog (null outside a design).
  ZelbetRecord* Record() { return record_.get(); }

 protected:
  void OpenDesignDialog(const ZelbetCommand& command) override;

 private:
  bool RequestBarData();
  // The buckling item of the record's method into its in-plane values;
  // `computeCoefficient`: the in-plane coefficient follows from the item's
  // restraints by the record's method instead of being the item's own.
  void RequestRecordBuckling(ZelbetRecord& record, bool computeCoefficient = false);
  bool SectionAdmissible() const;
  void ComputeBucklingCoefs(ZelbetRecord& record);

  ZelbetState& state_;
  CloseDesignDialogAtOnce closeAtOnce_;
  DesignDialog* dialog_ = &closeAtOnce_;
  std::unique_ptr<framecalc::model::TModelTables> allLoads_;
  std::unique_ptr<framecalc::model::TModelTables> longTerm_;
  // framecalc's block was refused: a design without bar groups leaves it.
  bool keepHostBlock_ = false;
  bool sectionsLost_ = false;
};

}  // namespace rcdesign
