#pragma once
// concdesold's side of the link with framecalc: its execute commands
// (parsed as concdes parses them), the design request ("Wymiaruj": import
// the bar, the design dialog, the record poked back) and what the dialog
// asks of framecalc while it is open. One conversation on the bar's topic
// lives from the import to the poke. No Qt: the link, framecalc's window,
// the cursor, the end of the program and the dialog come in through
// interfaces, so a test drives the whole request.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "concdesold/checks/design_context.h"
#include "concdesold/link/settings84.h"
#include "concdesold/link/zelbet84_block.h"
#include "designshell/framecalc_link.h"
#include "designshell/host_window.h"
#include "designshell/version_words.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/link/design_run.h"
#include "rcdesign/link/zelbet_command.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold::link {

inline constexpr std::uint16_t kTextBadSection = 801;
inline constexpr std::uint16_t kTextBucklingByMechanics = 310;  // + " " + bar
inline constexpr std::uint16_t kTextBucklingByCode = 338;       // + " " + bar
inline constexpr std::uint16_t kTextBadBlock = 1652;            // + " " + bar

// The caption of the program's boxes: its name, as the other design programs have.
inline constexpr const char* kZelbet84Title = "concdesold";
inline constexpr const char* kZelbet84Name = "concdesold";

using Zelbet84RunHost = rcdesign::ZelbetRunHost;

class Zelbet84Run;

struct DesignDialog84Args {
  double X = 0;
  int Sign = 1;
  std::int32_t Bar = 0;
  rcdesign::ZelbetRecord* Record = nullptr;
};

// The design dialog, modal; the record goes back as the dialog leaves it.
class DesignDialog84 {
 public:
  virtual ~DesignDialog84() = default;
  virtual void Show(Zelbet84Run& run, const DesignDialog84Args& args) = 0;
};

struct Zelbet84State : rcdesign::ZelbetRequestState {
  std::uint16_t OwnVersion = kOwnVersion;
  std::uint16_t FramecalcVersion = designshell::kDefaultFramecalcVersion;
  ZelbetSettings Settings;
  ZelbetInitValues Init;
  // The 1984-code materials of the library in library order, the options
  // and the rest of the checks' working state.
  DesignContext Context;
};

// The concretes (kind 5) and reinforcing steels (kind 6) of the library.
Materials84 Materials84OfLibrary();

class Zelbet84Run final : public rcdesign::ZelbetRunBase {
 public:
  Zelbet84Run(Zelbet84State& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
              Zelbet84RunHost& host);
  ~Zelbet84Run() override;

  Zelbet84State& State() { return state_; }
  void SetDesignDialog(DesignDialog84* dialog) { dialog_ = dialog; }

  // The bar's record ready for the dialog, or nothing: a section that
  // cannot be designed (BadSection), or framecalc gave too little (told).
  std::unique_ptr<rcdesign::ZelbetRecord> ImportBarData(std::int32_t bar) override;
  // The three bar-data items into the three result sets, then with a
  // record its buckling item. False when one brought nothing.
  bool RequestMemberData(rcdesign::ZelbetRecord* record);
  // The remembered inputs from the record, its block poked (see
  // DesignBlockToPoke) and the conversation closed.
  void SendDesignToHost(std::int32_t bar, std::unique_ptr<rcdesign::ZelbetRecord> record) override;

  // While the dialog is open: "AktywneObc" poked, the bar's data and
  // buckling requested again and framecalc told (1127, 0x800).
  bool PokeActiveGroups(const rcdesign::LoadSetPair& set);
  // A section edited in the dialog: the bar's sections poked on
  // "PrzekrojePreta", then the bar's data, the sections read back into the
  // section table and the record's buckling item. True once the table
  // holds framecalc's sections again (the edited ones, or the old ones when
  // framecalc refused the poke); false when framecalc gave nothing back
  // (told, the table untouched): the dialog goes back to the sections it
  // had and the record is poked on closing as usual.
  bool PokeSections(std::span<const std::uint8_t> block);
  // A buckling item ("PNDlugoscWyb", "DlugoscWyb") as framecalc answers it,
  // for the dialog's switch of the buckling method.
  std::optional<platform::Bytes> RequestBuckling(std::string_view item);

 protected:
  // Without a concrete or a steel of the 1984 code no index of a record
  // can point anywhere: the design is refused before anything is asked.
  bool DesignPossible() override;
  void OpenDesignDialog(const rcdesign::ZelbetCommand& command) override;

 private:
  bool RequestBarData();
  // The member's sections from the bar as framecalc last gave it.
  void TakeMemberSections();
  // The buckling item of the record's method into its in-plane values: at
  // the import methods 0 and 1 only, taking framecalc's coefficient; with
  // the dialog open every method (1 by mechanics, else by the code), the
  // coefficient recomputed from the restraints. True when framecalc's
  // values were taken.
  bool RequestRecordBuckling(rcdesign::ZelbetRecord& record, bool refresh);
  bool SectionAdmissible() const;
  void ComputeBucklingCoefs(rcdesign::ZelbetRecord& record);

  Zelbet84State& state_;
  DesignDialog84* dialog_ = nullptr;
  // The new record the bar started with (null when framecalc held one).
  std::unique_ptr<rcdesign::ZelbetRecord> fresh_;
};

}  // namespace concdesold::link
