// The design request against a fake framecalc: the order of the requests,
// the new record and the stored one, the record poked back, and what the
// run does when framecalc gives less than the design needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "platform/core/file_stream.h"
#include "rcdesign/link/testing/concrete_bar_task.h"
#include "rcdesign/link/zelbet_block.h"
#include "rcdesign/link/zelbet_run.h"

namespace rcdesign {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// The bar number in the command texts below and in the expected messages, where it is padded with
// spaces ("nr:   12"). Data served for another bar would not answer these commands.
constexpr int kBar = 12;

// Counts the requests to end the program instead of ending it, so that a test can go on and check
// how many there were.
class TEndRecorder final : public ZelbetRunHost {
 public:
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

// The dialog: what it was given, and what the test lets it do.
struct TDialogSeen final : DesignDialog {
  // Takes its copies before Work runs, so Record and Groups show the design as the run handed it
  // over, without the edits of the test. The record is kept in encoded form because args.Record
  // points at the run's own object, which Work may change. With no Work set, the dialog closes at
  // once with nothing designed.
  void Show(ZelbetRun& run, const DesignDialogArgs& args) override {
    ++Shown;
    Args = args;
    Record = EncodeZelbetData(*args.Record);
    Groups = args.Record->BarGroups.size();
    if (Work) Work(run, *args.Record);
  }
  int Shown = 0;
  DesignDialogArgs Args;
  std::array<std::uint8_t, kZelbetDataSize> Record{};
  std::size_t Groups = 0;
  std::function<void(ZelbetRun&, ZelbetRecord&)> Work;
};

class ZelbetRunTest : public ::testing::Test {
 protected:
  // Serves each item a design may ask for except "Zelbet", so by default the bar has no stored
  // record. Both buckling items carry the same data; a test tells them apart by the journal of the
  // link.
  void SetUp() override {
    ASSERT_TRUE(task_.Ok);
    state_.OwnVersion = 0x0A09;
    state_.Context.Materials = RcMaterialsOfLibrary();
    link_.Serve(kBar, "Pret32", task_.BarData);
    link_.Serve(kBar, "Pret32_char", task_.BarData);
    link_.Serve(kBar, "Pret32_dlug", task_.BarData);
    link_.Serve(kBar, "PrzekrojePreta", task_.Sections);
    link_.Serve(kBar, "PNDlugoscWyb", task_.Buckling);
    link_.Serve(kBar, "DlugoscWyb", task_.Buckling);
    run_.SetDesignDialog(&dialog_);
  }
  const std::vector<std::string>& Journal() const { return link_.Journal(); }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& b : boxes_.Boxes()) out.push_back(b.text);
    return out;
  }
  // A stored record with one group of ⌀16 and the given buckling method.
  platform::Bytes StoredRecord(std::uint8_t method) {
    // The restraint 7 differs from the 2.5 in the served buckling data, and the length 4.5 from
    // the bar's 6, so a test can see whether the stored value or framecalc's was used.
    ZelbetRecord r;
    r.ShapeLetter = 'B';
    r.ConcreteIndex = 1;
    r.SteelIndex = 2;
    r.BucklingMethod = method;
    r.RestraintAIn = 7;
    r.ColumnLengthOut = 4.5;
    r.BarGroups.push_back(std::make_unique<TPretGlb>(3, 16, 0.5, 30, 30, 30));
    // 0x0A09 is 2569, outside the version ranges whose concrete and steel indices are converted on
    // reading, so 1 and 2 come back as they are. It is also the run's own version set in SetUp.
    return WriteZelbetRecord(r, 0x0A09);
  }

  testing::ConcreteBarTask task_;
  ZelbetState state_;
  designshell::testing::TFakeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  TEndRecorder host_;
  // Built from the four members above it, which must therefore stay declared before it.
  ZelbetRun run_{state_, link_, window_, host_};
  TDialogSeen dialog_;
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
};

TEST_F(ZelbetRunTest, BarWithoutRecordGetsANewOneAndPokesTheZeroBlock) {
  // The result tells whether the text was a known command, not whether a design took place: it is
  // true as well in the tests below where the dialog never opens.
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 5243 5243 Hala"));
  ASSERT_EQ(dialog_.Shown, 1);
  EXPECT_EQ(dialog_.Args.Bar, 12);
  EXPECT_DOUBLE_EQ(dialog_.Args.X, 2.25);
  EXPECT_EQ(state_.TaskName, "Hala");
  // The command carries panel -1, which the run keeps as 0; a panel of 3 stays 3, as
  // NewRecordValues shows.
  EXPECT_EQ(state_.CurrentPanel, 0);
  EXPECT_EQ(link_.ConnectedInstances(), std::vector<std::uint32_t>{5243});
  // The stored record is requested before the buckling data, because its method decides which
  // buckling item to ask for. Without a record the run asks for PNDlugoscWyb. The poke has to come
  // before the close, while the conversation is still open.
  EXPECT_EQ(Journal(), (std::vector<std::string>{
                           "connect 12", "request Pret32 12", "request Pret32_char 12", "request Pret32_dlug 12",
                           "request PrzekrojePreta 12", "request Zelbet 12", "request PNDlugoscWyb 12",
                           "poke Zelbet 12", "close 12"}));
  // The new record: B30 found in "BETONB30" (the last match wins over
  // nothing else), the remembered inputs, the host's restraints, the
  // column lengths shown as the bar's length.
  const auto& r = dialog_.Record;
  EXPECT_EQ(r[ZelbetOffsets::kConcreteIndex], 2);
  EXPECT_EQ(r[ZelbetOffsets::kSteelIndex], 3);
  EXPECT_EQ(r[ZelbetOffsets::kShapeLetter], 'B');
  EXPECT_EQ(dialog_.Groups, 0u);
  ASSERT_EQ(link_.Pokes().size(), 1u);
  // The design ended without bar groups, so two zero bytes go back instead of a record.
  EXPECT_EQ(link_.Pokes()[0].Data, (platform::Bytes{0, 0}));
  EXPECT_EQ(window_.Journal(), std::vector<std::string>{"raise"});
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(host_.Ends, 0);
}

// The run keeps what framecalc sends in tables of its own: another task in
// framecalc's process model (as when both share a process) is neither read
// nor overwritten, and the side file of the combinations lands in the run's
// tables and arrays.
TEST_F(ZelbetRunTest, TheRequestFillsTheRunsOwnTablesAndLeavesTheProcessModel) {
  // The process model gets values that differ from those served, a length of 99 against 6 and
  // second order 0 against 1, so that reading or writing the wrong tables would show.
  fm::TModelTables& other = fm::Model();
  other.BarCount = other.BarRecordCount = 3;
  other.Bar(1).Length = 99;
  other.SecondOrder = 0;
  fm::EmptyCombinationArrays();
  // The working folder the request reads the side file from.
  fk::Parametry2D().LoadFromRegistry();
  // The name of the side file is built from the instance number of the command, here 5243. The
  // file must be in place before the command is run, since the request reads it on the way to the
  // dialog.
  const std::filesystem::path sideFile = fm::CombinationFilePath(fk::WorkingFolder() + "Temp5243");
  fm::TCombinationFileHead head;
  head.SecondOrder = 1;
  fm::TCombinationArrays side;
  side.Pr.resize(1);
  side.Pr[0].MaxAbsM.Value = 45;
  platform::WriteFileBytes(sideFile, fm::EncodeCombinationFile(head, side));
  // The checks inside Work would pass unnoticed if the dialog were never shown; this flag proves
  // that they ran.
  bool seen = false;
  dialog_.Work = [&](ZelbetRun& r, ZelbetRecord&) {
    seen = true;
    // While the dialog is open, the design context looks at the tables of this run and not at the
    // process model.
    EXPECT_EQ(&state_.Context.TaskTables(), &r.Task());
    EXPECT_DOUBLE_EQ(state_.Context.TaskBar(1).Length, 6);
    EXPECT_EQ(r.Task().SecondOrder, 1);
    EXPECT_EQ(r.Task().CombinationResultsValid, 1);
    EXPECT_TRUE(state_.Context.CombinationFileRead);
    EXPECT_EQ(state_.Context.CombinationResults(), side);
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 5243 5243 Hala"));
  // Removed before the assertion below, which would leave the test at once and the file behind in
  // the working folder.
  std::filesystem::remove(sideFile);
  ASSERT_TRUE(seen);
  EXPECT_EQ(other.BarCount, 3);
  EXPECT_DOUBLE_EQ(other.Bar(1).Length, 99);
  EXPECT_EQ(other.SecondOrder, 0);
  EXPECT_EQ(other.CombinationResultsValid, 0);
  EXPECT_EQ(fm::CombinationArrays(), fm::TCombinationArrays{});
}

TEST_F(ZelbetRunTest, NewRecordValues) {
  std::unique_ptr<ZelbetRecord> record;
  dialog_.Work = [&](ZelbetRun& run, ZelbetRecord& r) {
    // Reaches the host window as the journal entry "1127 77 32768", ahead of the "raise" that
    // follows the dialog.
    run.NotifyDesignChanged(77);
    // The two restraints and the sway factor come from the buckling item that framecalc served.
    // Both column lengths are taken from the bar, 6 long.
    EXPECT_DOUBLE_EQ(r.RestraintAIn, 2.5);
    EXPECT_DOUBLE_EQ(r.RestraintBIn, 3.5);
    EXPECT_DOUBLE_EQ(r.SwayFactorIn, 20);
    EXPECT_DOUBLE_EQ(r.ColumnLengthIn, 6);
    EXPECT_DOUBLE_EQ(r.ColumnLengthOut, 6);
    EXPECT_GT(r.BucklingCoefIn, 0.5);
    EXPECT_DOUBLE_EQ(r.CreepCoefficient, 2.0);
    EXPECT_DOUBLE_EQ(r.CrackBeta, 1.7);
    EXPECT_DOUBLE_EQ(r.Cover, 0.02);
    EXPECT_EQ(r.LongTermOnly, 1);
    EXPECT_EQ(r.StirrupDiameterIndex, 3);
    EXPECT_EQ(r.CrackLimitIndex, 2);
    EXPECT_EQ(r.DeflectionLimitIndex, 1);
    EXPECT_DOUBLE_EQ(r.FactorMb4, 1.0);
    // The user designs a group and changes the beta and a support edge.
    r.BarGroups.push_back(std::make_unique<TPretGlb>(3, 20, 0.5, 30, 30, 30));
    r.CrackBeta = 1.3;
    r.SupportEdgeA = 0.15;
  };
  // Set after Work is defined but before the command runs, so the 1.7 checked in Work is not
  // simply an untouched default of the state.
  state_.Init.Beta = 1.5;  // remembered, but a new record starts from 1.7
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 3 1 2.250 5243 5243 Hala"));
  EXPECT_EQ(state_.CurrentPanel, 3);
  EXPECT_EQ(window_.Journal(), (std::vector<std::string>{"1127 77 32768", "raise"}));
  ASSERT_EQ(link_.Pokes().size(), 1u);
  // Twenty concretes and twenty steels leave the indices 2 and 3 of the new record below the
  // limits, so reading the block back does not change them.
  const ZelbetReadResult poked = ReadZelbetRecord(link_.Pokes()[0].Data, {20, 20});
  ASSERT_TRUE(poked.Record);
  EXPECT_EQ(poked.Record->BarGroups.size(), 1u);
  // Lengths equal to the bar's go back as 0.
  EXPECT_EQ(poked.Record->ColumnLengthIn, 0);
  EXPECT_EQ(poked.Record->ColumnLengthOut, 0);
  // The finished design is remembered.
  EXPECT_NEAR(state_.Init.Beta, 1.3, 1e-11);
  // Compared with a tolerance, as are the other values that can pass through the six-byte reals of
  // a block, which hold fewer digits than a double.
  EXPECT_NEAR(state_.Init.SupportEdgeA, 0.15, 1e-11);
}

TEST_F(ZelbetRunTest, StoredRecordByBucklingMethod) {
  struct Case {
    std::uint8_t method;
    const char* item;  // the buckling item requested, or nothing
    double restraintA;
  };
  // Method 2 requests no buckling data and keeps the stored restraint 7. Methods 0 and 1 each
  // request an item of their own and take the restraint 2.5 from the answer.
  for (const Case c : {Case{0, "PNDlugoscWyb", 2.5}, Case{1, "DlugoscWyb", 2.5}, Case{2, nullptr, 7}}) {
    SCOPED_TRACE(c.method);
    // A link and a run for each case, so that the journal and the pokes compared below hold the
    // traffic of one design.
    designshell::testing::TFakeFramecalcLink link;
    link.Serve(kBar, "Pret32", task_.BarData);
    link.Serve(kBar, "Pret32_char", task_.BarData);
    link.Serve(kBar, "Pret32_dlug", task_.BarData);
    link.Serve(kBar, "PrzekrojePreta", task_.Sections);
    link.Serve(kBar, "PNDlugoscWyb", task_.Buckling);
    link.Serve(kBar, "DlugoscWyb", task_.Buckling);
    link.Serve(kBar, "Zelbet", StoredRecord(c.method));
    ZelbetRun run(state_, link, window_, host_);
    TDialogSeen dialog;
    // No design gives -1, so a dialog that was not shown fails the checks below.
    double restraintA = -1, lengthOut = -1;
    dialog.Work = [&](ZelbetRun&, ZelbetRecord& r) {
      restraintA = r.RestraintAIn;
      lengthOut = r.ColumnLengthOut;
    };
    run.SetDesignDialog(&dialog);
    EXPECT_TRUE(run.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
    EXPECT_EQ(dialog.Groups, 1u);
    EXPECT_DOUBLE_EQ(restraintA, c.restraintA);
    // The stored length 4.5 is kept; it is not replaced by the bar's 6 as in a new record.
    EXPECT_NEAR(lengthOut, 4.5, 1e-11);
    std::vector<std::string> expected{"connect 12",         "request Pret32 12", "request Pret32_char 12",
                                      "request Pret32_dlug 12", "request PrzekrojePreta 12", "request Zelbet 12"};
    if (c.item != nullptr) expected.push_back(std::string("request ") + c.item + " 12");
    expected.insert(expected.end(), {"poke Zelbet 12", "close 12"});
    EXPECT_EQ(link.Journal(), expected);
    ASSERT_EQ(link.Pokes().size(), 1u);
    // A header of 5 bytes, 272 bytes of data, the 8-byte head of the group list, one group of 76
    // and the 8-byte head of an empty zone list make 369 bytes.
    EXPECT_EQ(link.Pokes()[0].Data.size(), 5u + 272 + 8 + 76 + 8);
  }
  EXPECT_TRUE(Boxes().empty());
}

// framecalc's answer carries a coefficient of its own; the design takes
// only its restraints and computes the coefficient by the record's method,
// at the import and when the data come again with the dialog open. After a
// section edit the coefficient is framecalc's, computed for the new section.
TEST_F(ZelbetRunTest, BucklingCoefficientFollowsTheRestraintsByTheMethod) {
  for (const std::uint8_t method : {std::uint8_t{0}, std::uint8_t{1}}) {
    SCOPED_TRACE(method);
    framecalc::analysis::TBucklingRec answer = framecalc::analysis::UnpackBucklingRec(task_.Buckling);
    // Far from what the restraints give, so a coefficient taken over from the answer cannot be
    // mistaken for a computed one.
    answer.mu = 9.99;
    const auto packed = framecalc::analysis::PackBucklingRec(answer);
    const platform::Bytes stale(packed.begin(), packed.end());
    designshell::testing::TFakeFramecalcLink link;
    for (const char* item : {"Pret32", "Pret32_char", "Pret32_dlug"}) link.Serve(kBar, item, task_.BarData);
    link.Serve(kBar, "PrzekrojePreta", task_.Sections);
    link.Serve(kBar, "PNDlugoscWyb", stale);
    link.Serve(kBar, "DlugoscWyb", stale);
    link.Serve(kBar, "Zelbet", StoredRecord(method));
    ZelbetRun run(state_, link, window_, host_);
    TDialogSeen dialog;
    double atImport = 0, expected = 0, afterGroups = 0;
    dialog.Work = [&](ZelbetRun& r, ZelbetRecord& record) {
      atImport = record.BucklingCoefIn;
      // Repeats the computation with the restraints of the answer and the tables of the run, which
      // gives the value the run should have reached by itself.
      ZelbetRecord computed;
      computed.BucklingMethod = method;
      computed.RestraintAIn = 2.5;
      computed.RestraintBIn = 3.5;
      computed.SwayFactorIn = 20;
      ComputeRecordBucklingCoefs(r.Task(), computed);
      expected = computed.BucklingCoefIn;
      // Cleared first, so that a value found after the poke must have been computed again.
      record.BucklingCoefIn = 0;
      EXPECT_TRUE(r.PokeActiveGroups({framecalc::model::GroupLetterBit('A'), 0}));
      afterGroups = record.BucklingCoefIn;
      // After a section poke the coefficient of the answer is taken as it stands, 9.99, in
      // contrast to the group poke just before.
      EXPECT_TRUE(r.PokeSections(task_.Sections));
      EXPECT_DOUBLE_EQ(record.BucklingCoefIn, 9.99);
    };
    run.SetDesignDialog(&dialog);
    EXPECT_TRUE(run.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
    ASSERT_EQ(dialog.Shown, 1);
    // Guards the comparison itself: a result of 0, or one near 9.99, would make the checks below
    // prove nothing.
    EXPECT_GT(expected, 0.5);
    EXPECT_LT(expected, 9);
    EXPECT_NEAR(atImport, expected, 1e-9);
    EXPECT_NEAR(afterGroups, expected, 1e-9);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ZelbetRunTest, MissingBucklingItemIsToldWithTheBar) {
  // The stored record uses method 1, so DlugoscWyb is the item requested. Its loss is reported
  // once, and the design still goes on to the dialog.
  link_.Withhold(kBar, "DlugoscWyb");
  link_.Serve(kBar, "Zelbet", StoredRecord(1));
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr:   12"});
  EXPECT_EQ(dialog_.Shown, 1);
}

TEST_F(ZelbetRunTest, WithheldBarDataAtTheStartStopsTheDesignWithAMessage) {
  // One withheld bar item is enough to stop before the dialog. The conversation is closed, nothing
  // is poked, so what framecalc holds for the bar stays, and the program keeps running.
  link_.Withhold(kBar, "Pret32_char");
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_EQ(dialog_.Shown, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Błąd DDE: framecalc nie przekazał danych pręta nr:   12"});
  EXPECT_TRUE(link_.Pokes().empty());
  EXPECT_EQ(link_.OpenConversations(), 0);
  EXPECT_EQ(host_.Ends, 0);
}

// Bar data that do not come keep the dialog; sections that do not come back
// after their poke end the program (framecalc may hold the poked ones).
TEST_F(ZelbetRunTest, BarDataLostWhileTheDialogIsOpenKeepsTheDesign) {
  dialog_.Work = [&](ZelbetRun& run, ZelbetRecord& r) {
    r.BarGroups.push_back(std::make_unique<TPretGlb>(3, 20, 0.5, 30, 30, 30));
    // Withheld after the dialog has opened, so the data arrived at the start and are lost when the
    // group poke asks for them again.
    link_.Withhold(kBar, "Pret32");
    EXPECT_FALSE(run.PokeActiveGroups({fm::GroupLetterBit('A'), 0}));
    EXPECT_EQ(host_.Ends, 0);
    link_.Withhold(kBar, "PrzekrojePreta");
    // Served again, so that the sections are what fails to come in the second step and the two
    // cases stay apart.
    link_.Serve(kBar, "Pret32", task_.BarData);
    EXPECT_FALSE(run.PokeSections(task_.Sections));
    // The record is still the same object after both failures, so the reference held by the dialog
    // remains valid.
    EXPECT_EQ(run.Record(), &r);
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Błąd DDE: framecalc nie przekazał danych pręta nr:   12",
                                               "Błąd DDE: framecalc nie przekazał danych pręta nr:   12"}));
  // The one end comes from the section poke; the check inside Work found none after the group
  // poke.
  EXPECT_EQ(host_.Ends, 1);
  EXPECT_TRUE(run_.SectionsLost());
  // The design still goes back, with its group.
  ASSERT_FALSE(link_.Pokes().empty());
  // The last poke is the one looked at, because the group and section edits may have poked items
  // of their own before it.
  EXPECT_EQ(link_.Pokes().back().Item, "Zelbet");
  EXPECT_EQ(link_.Pokes().back().Data.size(), 5u + 272 + 8 + 76 + 8);
  EXPECT_EQ(window_.Journal(), (std::vector<std::string>{"1127 0 2048", "raise"}));
}

TEST_F(ZelbetRunTest, UnreadableStoredBlockIsLeftToFramecalc) {
  platform::Bytes damaged = StoredRecord(0);
  // Offset 285 is the first byte after the header, the data and the head of the group list. A
  // wrong tag there makes the reader refuse the whole block, not just this group.
  damaged[5 + 272 + 8] = 0x4B;  // the group's tag
  link_.Serve(kBar, "Zelbet", damaged);
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].starts_with("Dane wymiarowania zapisane przy pręcie są uszkodzone")) << Boxes()[0];
  EXPECT_TRUE(Boxes()[0].ends_with("nr:   12"));
  // A new record was designed: no groups, so nothing replaces the block.
  EXPECT_EQ(dialog_.Shown, 1);
  EXPECT_EQ(dialog_.Groups, 0u);
  // No zero block is poked here, unlike for a bar without a record or with a zero block: that
  // would wipe out data which framecalc still holds.
  EXPECT_TRUE(link_.Pokes().empty());
  EXPECT_EQ(Journal().back(), "close 12");
}

TEST_F(ZelbetRunTest, ZeroBlockCountsAsNoBlock) {
  // Two zero bytes are what the run itself pokes after a design without groups. They must lead to
  // a new record without the message about damaged data.
  link_.Serve(kBar, "Zelbet", platform::Bytes{0, 0});
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(dialog_.Shown, 1);
  ASSERT_EQ(link_.Pokes().size(), 1u);
  EXPECT_EQ(link_.Pokes()[0].Data, (platform::Bytes{0, 0}));
}

TEST_F(ZelbetRunTest, SectionNotOfConcreteIsRefused) {
  testing::ConcreteBarTask steel(fs::kRodzajStal);
  // Replaces the concrete sections served in SetUp. The request gets its data, but the design is
  // refused before the dialog and nothing is poked.
  link_.Serve(kBar, "PrzekrojePreta", steel.Sections);
  state_.Context.Materials = RcMaterialsOfLibrary();
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_EQ(dialog_.Shown, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Niedopuszczalny przekrój pręta \nZmień przekrój na jednoprofilowy"});
  EXPECT_TRUE(link_.Pokes().empty());
  EXPECT_EQ(link_.OpenConversations(), 0);
}

TEST_F(ZelbetRunTest, EndCommandsAndConnectionRefused) {
  // With its trailing space the text is no command: the result is false, and no connection is
  // made.
  EXPECT_FALSE(run_.ZelbetDdeServerCallback("Zakoncz "));
  EXPECT_EQ(host_.Ends, 0);
  EXPECT_FALSE(run_.ZelbetDdeServerCallback("Hala Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Zakoncz"));
  EXPECT_EQ(host_.Ends, 1);
  link_.RefuseConnections(true);
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 3 5243 5243 x"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Nie można ustanowić połączenia DDE."});
  // The first end came from the command "Zakoncz", the second from the refused connection, which
  // ends the program after its message. Withheld bar data at the start do not.
  EXPECT_EQ(host_.Ends, 2);
  EXPECT_EQ(dialog_.Shown, 0);
}

}  // namespace
}  // namespace rcdesign
