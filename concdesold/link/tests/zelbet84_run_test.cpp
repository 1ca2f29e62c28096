// concdesold's design request against a fake framecalc: the panel, the new
// and the stored record, what is poked back, and what the run does when
// framecalc or the library give less than the design needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "concdesold/checks/member_data.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/link/testing/bar_task84.h"
#include "concdesold/link/zelbet84_run.h"
#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/file_stream.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace concdesold::link {
namespace {

// The request texts below spell this number out as 12, and the fake link serves its items under
// it, so the two must change together.
constexpr int kBar = 12;

// Counts the calls that would end the program, so a test can check that a failure left it running.
class EndRecorder final : public Zelbet84RunHost {
 public:
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

// Stands in for the design window. Work plays the part of the user and runs while the request is
// still in progress, so its edits are in the record when the run decides what to poke.
struct DialogSeen final : DesignDialog84 {
  void Show(Zelbet84Run& run, const DesignDialog84Args& args) override {
    ++Shown;
    Args = args;
    // Counted before Work can add anything, so these numbers show what the run itself handed over.
    // Tests read them after the request instead of following the record pointer kept in Args.
    Groups = args.Record->BarGroups.size();
    Zones = args.Record->StirrupZones ? args.Record->StirrupZones->size() : 0;
    if (Work) Work(run, *args.Record);
  }
  int Shown = 0;
  DesignDialog84Args Args;
  std::size_t Groups = 0, Zones = 0;
  std::function<void(Zelbet84Run&, rcdesign::ZelbetRecord&)> Work;
};

class Zelbet84RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(task_.Ok);
    // The library is filled by the constructor of task_, so the lists can be collected here. The
    // three concretes are B15, B20 and B30.
    state_.Context.Materials = Materials84OfLibrary();
    ASSERT_EQ(state_.Context.Materials.Concretes.size(), 3u);
    for (const char* item : {"Pret32", "Pret32_char", "Pret32_dlug"}) link_.Serve(kBar, item, task_.BarData);
    link_.Serve(kBar, "PrzekrojePreta", task_.Sections);
    // Both buckling items carry the same bytes. Tests that care which one was asked for have to
    // look at the link's journal.
    link_.Serve(kBar, "PNDlugoscWyb", task_.Buckling);
    link_.Serve(kBar, "DlugoscWyb", task_.Buckling);
    run_.SetDesignDialog(&dialog_);
  }
  // Returns the texts of the boxes recorded so far in the test, so those of an earlier request are
  // still included after a second one.
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& b : boxes_.Boxes()) out.push_back(b.text);
    return out;
  }
  // Encodes a stored design for the link to serve. The shape letter decides whether its lists
  // survive, since the bar of the task is a 'B' section.
  platform::Bytes Stored(char shape, bool groups, bool zones) {
    rcdesign::ZelbetRecord r;
    r.ShapeLetter = shape;
    r.ConcreteIndex = 1;
    r.SteelIndex = 2;
    r.FactorGb1 = r.FactorGb2 = r.FactorGb3 = 1;
    r.FactorMb1 = r.FactorMb2 = r.FactorMb3 = r.FactorMb4 = 1;
    r.FactorMa1 = r.FactorMa2 = r.FactorMa3 = 1;
    if (groups) r.BarGroups.push_back(std::make_unique<rcdesign::TPretGlb>(5, 16, 0.5, 30, 30, 30));
    if (zones) {
      r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
      r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 1, 0.2));
    }
    return WriteZelbetRecord(r);
  }

  // The order matters: run_ is constructed from state_, link_, window_ and host_, so these have to
  // be declared before it.
  testing::BarTask84 task_;
  Zelbet84State state_;
  designshell::testing::TFakeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  EndRecorder host_;
  Zelbet84Run run_{state_, link_, window_, host_};
  DialogSeen dialog_;
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
};

TEST_F(Zelbet84RunTest, FreshBarDesignsWithFiniteStrengthsAndPanels) {
  double rb = 0, ra = 0;
  // The strengths are taken inside the dialog, where the record and the context belong to the same
  // running request.
  dialog_.Work = [&](Zelbet84Run& run, rcdesign::ZelbetRecord& r) {
    rb = BetonRb(r, run.State().Context);
    ra = StalRa(r, run.State().Context);
  };
  // The fields used here are bar 12, panel 5, the position 2,250 with a decimal comma, which is
  // read as 2.25, and the task name at the end.
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 5 1 2,250 5243 5243 Hala"));
  ASSERT_EQ(dialog_.Shown, 1);
  EXPECT_EQ(state_.CurrentPanel, 5);
  EXPECT_DOUBLE_EQ(dialog_.Args.X, 2.25);
  EXPECT_EQ(state_.TaskName, "Hala");
  EXPECT_TRUE(std::isfinite(rb) && rb > 0);
  EXPECT_DOUBLE_EQ(rb, 17.3);  // "Beton B30" is the 1984 list's B30, factors 1
  EXPECT_DOUBLE_EQ(ra, 350);   // the remembered steel 3: A-III
  // Untouched and without groups: the zero word, framecalc keeps no record.
  ASSERT_EQ(link_.Pokes().size(), 1u);
  EXPECT_EQ(link_.Pokes()[0].Data, (platform::Bytes{0, 0}));

  // Panel 0 keeps the last one.
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 Hala"));
  EXPECT_EQ(state_.CurrentPanel, 5);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Zelbet84RunTest, TheSideFileOfTheRequestIsWhatTheDialogGetsAsCombinations) {
  // framecalc's side file for the request's window, in a working folder of
  // the test's own.
  namespace fk = framecalc::kernel;
  namespace fm = framecalc::model;
  platform::testing::TempDir dir;
  // The user settings file is shared by the whole process, so its path is remembered and put back
  // at the end of the test.
  const std::filesystem::path sharedSettings = platform::SettingsStore::User().File();
  platform::SettingsStore::SetUserFile(dir / "registry.ini");
  // The trailing slash is needed because the file name is appended to the working folder as plain
  // text.
  fk::Parametry2D().FolderRoboczy = dir.Path().string() + "/";
  // This has to come after SetUserFile, or the folder would be written to the shared settings
  // instead of the temporary ones.
  fk::Parametry2D().SaveToRegistry();
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(1);
  // One nonzero value makes these arrays differ from empty ones, so the comparison below cannot
  // pass by accident.
  arrays.Pr[0].MaxAbsM.Value = 60;
  // 5243 repeats the window number in the request text; with another number the run would not find
  // the file.
  const std::filesystem::path file = fm::CombinationFilePath(fk::WorkingFolder() + "Temp5243");
  platform::WriteFileBytes(file, fm::EncodeCombinationFile({}, arrays));

  std::optional<fm::TCombinationArrays> seen;
  int valid = -1;
  dialog_.Work = [&](Zelbet84Run& run, rcdesign::ZelbetRecord&) {
    seen = run.Combinations();
    valid = run.State().Context.Task().CombinationResultsValid;
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 5 1 2,250 5243 5243 Hala"));
  ASSERT_TRUE(seen);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(*seen, arrays);
  // Without the file the next request's task says there are none.
  std::filesystem::remove(file);
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 5 1 2,250 5243 5243 Hala"));
  // The same run has already seen valid combinations, so this also shows that the mark of the
  // earlier request does not linger.
  EXPECT_EQ(valid, 0);

  // The combination arrays and the parameters are global and would otherwise leak into later
  // tests.
  fm::EmptyCombinationArrays();
  fk::ResetParametry2D();
  platform::SettingsStore::SetUserFile(sharedSettings);
}

TEST_F(Zelbet84RunTest, ARecordTheDialogOnlyRecalculatedPokesNoRecord) {
  // The design dialog recalculates the member as it opens, which writes the
  // accidental eccentricities into the record (enx becomes 0 for a member
  // without out-of-plane slenderness): nothing was changed.
  dialog_.Work = [](Zelbet84Run& run, rcdesign::ZelbetRecord& r) {
    SectionStateRec84 rec;
    const double enx = r.AddEccentricityX;
    RecalcDesignData(run.State().Context, 1, r, rec);
    // Makes sure that the recalculation really altered the record. Without such a change the zero
    // poke below would prove nothing.
    EXPECT_NE(r.AddEccentricityX, enx);
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 5 1 2,250 5243 5243 Hala"));
  ASSERT_EQ(dialog_.Shown, 1);
  ASSERT_EQ(link_.Pokes().size(), 1u);
  EXPECT_EQ(link_.Pokes()[0].Data, (platform::Bytes{0, 0}));

  // A value the user typed is still a change.
  dialog_.Work = [](Zelbet84Run& run, rcdesign::ZelbetRecord& r) {
    SectionStateRec84 rec;
    RecalcDesignData(run.State().Context, 1, r, rec);
    // Set after the recalculation, so the record differs from the baseline by something the
    // recalculation does not account for.
    r.LongTermRatio = 0.5;
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 5 1 2,250 5243 5243 Hala"));
  // Pokes pile up across requests: index 0 is the zero word of the first one and index 1 the full
  // record of this one.
  ASSERT_EQ(link_.Pokes().size(), 2u);
  EXPECT_GT(link_.Pokes()[1].Data.size(), 2u);
}

TEST_F(Zelbet84RunTest, LengthsOfTheBarPokedAsZeroAndZonesWithoutGroupsWhole) {
  dialog_.Work = [](Zelbet84Run&, rcdesign::ZelbetRecord& r) {
    EXPECT_DOUBLE_EQ(r.ColumnLengthIn, 6);  // shown as the bar's length
    r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
    // A zone alone, with no group, forces the whole record to be sent. Only then can the lengths
    // inside the block be checked.
    r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 1, 0.2));
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  ASSERT_EQ(link_.Pokes().size(), 1u);
  const Zelbet84ReadResult poked = ReadZelbetRecord(link_.Pokes()[0].Data, {});
  ASSERT_NE(poked.Record, nullptr);
  // The dialog saw 6, but the block carries 0, so the record does not pin the length the bar had
  // at the time.
  EXPECT_EQ(poked.Record->ColumnLengthIn, 0);
  EXPECT_EQ(poked.Record->ColumnLengthOut, 0);
  EXPECT_TRUE(poked.Record->BarGroups.empty());
  EXPECT_EQ(poked.Record->StirrupZones->size(), 1u);
  // The shift binds tighter than the or, so this joins bytes 3 and 4 into the version word with
  // the low byte first.
  EXPECT_EQ(link_.Pokes()[0].Data[3] | link_.Pokes()[0].Data[4] << 8, 0x0404);
}

TEST_F(Zelbet84RunTest, AnotherShapeDropsGroupsAndZones) {
  link_.Serve(kBar, "Zelbet", Stored('R', true, true));
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  ASSERT_EQ(dialog_.Shown, 1);
  EXPECT_EQ(dialog_.Groups, 0u);
  EXPECT_EQ(dialog_.Zones, 0u);

  // The same lists under the bar's own shape letter are kept, which ties the loss above to the
  // shape and not to the stored block.
  link_.Serve(kBar, "Zelbet", Stored('B', true, true));
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  EXPECT_EQ(dialog_.Groups, 1u);
  EXPECT_EQ(dialog_.Zones, 1u);
}

TEST_F(Zelbet84RunTest, WithheldBarDataPokesNothing) {
  // Only one of the three bar-data items is missing, and that already stops the request before the
  // dialog opens. The callback still returns true.
  link_.Withhold(kBar, "Pret32_char");
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  EXPECT_EQ(dialog_.Shown, 0);
  EXPECT_TRUE(link_.Pokes().empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Nie można ustanowić połączenia DDE."});
}

TEST_F(Zelbet84RunTest, MalformedStoredBlockStartsAfresh) {
  platform::Bytes bad = Stored('B', true, false);
  // This is the same byte that yields kBadTag in the block tests. The run drops the whole record,
  // tells the user once with the bar number and opens the dialog with a new one.
  bad[283] ^= 1;  // the group's tag
  link_.Serve(kBar, "Zelbet", bad);
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  ASSERT_EQ(dialog_.Shown, 1);
  EXPECT_EQ(dialog_.Groups, 0u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("  12"), std::string::npos);
}

TEST_F(Zelbet84RunTest, ActiveGroupsAndDesignChangesReachFramecalc) {
  dialog_.Work = [](Zelbet84Run& run, rcdesign::ZelbetRecord&) {
    EXPECT_TRUE(run.PokeActiveGroups({framecalc::model::GroupLetterBit('A'), 0}));
    run.NotifyDesignChanged(77);
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  // The 77 passed to NotifyDesignChanged returns as the first number of the second entry, and the
  // order of the entries is part of the check.
  EXPECT_EQ(window_.Journal(), (std::vector<std::string>{"1127 0 2048", "1127 77 32768", "raise"}));
  const auto& journal = link_.Journal();
  // The link's journal also holds the requests that opened the design, so the poke is searched for
  // and not compared with the whole list.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "poke AktywneObc 12"), journal.end());
}

TEST_F(Zelbet84RunTest, NoSteelOfTheCodeRefusesTheDesign) {
  // Cleared after SetUp has filled the lists. The empty link journal below shows that the refusal
  // comes before framecalc is asked for anything.
  state_.Context.Materials.Steels.clear();
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  EXPECT_EQ(dialog_.Shown, 0);
  EXPECT_TRUE(link_.Journal().empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{kTextNoMaterials84});
}

TEST_F(Zelbet84RunTest, SectionEditPokedAndReadBackAndAWithheldReadBackKeepsTheDesign) {
  std::vector<std::string> afterPoke;
  dialog_.Work = [&](Zelbet84Run& run, rcdesign::ZelbetRecord& r) {
    // Zeroed so that the 2.5 expected below can only come from the buckling item read again.
    r.RestraintAIn = 0;
    // Marks where the journal stands, so afterPoke holds only what PokeSections causes and not the
    // requests that opened the design.
    const std::size_t before = link_.Journal().size();
    EXPECT_TRUE(run.PokeSections(task_.Sections));
    afterPoke.assign(link_.Journal().begin() + static_cast<std::ptrdiff_t>(before), link_.Journal().end());
    // The buckling item of the record's method read again with the sections.
    EXPECT_DOUBLE_EQ(r.RestraintAIn, 2.5);
    // The member points at the sections read back, not at the replaced ones.
    const auto& bar = run.State().Context.TaskBar(1);
    // Reading the sections back replaces the entries of the table, so a pointer kept from before
    // would refer to a section that is no longer in it.
    EXPECT_EQ(run.State().Context.Shared.Member.StartSection, framecalc::sections::SectionTable().Get(bar.SectionA));
    EXPECT_TRUE(Boxes().empty());

    link_.Withhold(kBar, "PrzekrojePreta");
    // Here the answer to the read-back is missing. The call returns false and shows one box, and
    // the design goes on.
    EXPECT_FALSE(run.PokeSections(task_.Sections));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Nie można ustanowić połączenia DDE."});
    // The added zone counts as a change, so the closing design has a full record to send rather
    // than the zero word.
    r.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
    r.StirrupZones->push_back(std::make_unique<rcdesign::TStrefa>(1, 0, 1, 0.2));
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  // The order is fixed: the poke first, then the bar data, the sections and the buckling item.
  // Only PNDlugoscWyb is asked for, not DlugoscWyb.
  EXPECT_EQ(afterPoke, (std::vector<std::string>{"poke PrzekrojePreta 12", "request Pret32 12",
                                                 "request Pret32_char 12", "request Pret32_dlug 12",
                                                 "request PrzekrojePreta 12", "request PNDlugoscWyb 12"}));
  EXPECT_EQ(host_.Ends, 0);
  // The design closes as usual: its record goes back whole.
  ASSERT_FALSE(link_.Pokes().empty());
  // The section pokes go over the same link, so the design record is looked for at the end of the
  // list.
  EXPECT_EQ(link_.Pokes().back().Item, "Zelbet");
  EXPECT_NE(link_.Pokes().back().Data, (platform::Bytes{0, 0}));
}

TEST_F(Zelbet84RunTest, StoredRestraintsLeaveTheDeflectionSchemeAlone) {
  // A stored record whose restraints would choose scheme 1 (v = 1, A fixed
  // harder than B); without fresh restraints from framecalc the user's
  // scheme 0 stays. The code method without an answer is told (string 338).
  struct Case {
    std::uint8_t Method;
    bool Withhold;
    const char* Box;
  };
  // Method 2 needs no box, while method 0 has its buckling item withheld and must report it. The
  // withheld case comes last because the link keeps withholding from then on.
  for (const Case& c : {Case{2, false, nullptr}, Case{0, true, "338"}}) {
    SCOPED_TRACE(static_cast<int>(c.Method));
    rcdesign::ZelbetRecord r;
    r.ShapeLetter = 'B';
    r.ConcreteIndex = 1;
    r.SteelIndex = 2;
    r.FactorGb1 = r.FactorGb2 = r.FactorGb3 = 1;
    r.FactorMb1 = r.FactorMb2 = r.FactorMb3 = r.FactorMb4 = 1;
    r.FactorMa1 = r.FactorMa2 = r.FactorMa3 = 1;
    r.BucklingMethod = c.Method;
    // With 5 at A, 1 at B and a sway factor of 0, v = 1/(1 + 0) = 1, which is above 0.4. Applying
    // the rule to these stored values would turn the scheme to 1.
    r.RestraintAIn = 5;
    r.RestraintBIn = 1;
    r.SwayFactorIn = 0;
    r.DeflectionFromChord = 0;
    link_.Serve(kBar, "Zelbet", WriteZelbetRecord(r));
    if (c.Withhold) link_.Withhold(kBar, "PNDlugoscWyb");
    // The value -1 is no scheme, so a dialog that never opened cannot pass for scheme 0.
    int scheme = -1;
    dialog_.Work = [&](Zelbet84Run&, rcdesign::ZelbetRecord& seen) { scheme = seen.DeflectionFromChord; };
    EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
    EXPECT_EQ(scheme, 0);
    const std::vector<std::string> boxes = Boxes();
    // The null test has to come first, because searching for a null text is not allowed. A case
    // without an expected text thus requires that nothing matches.
    EXPECT_EQ(std::any_of(boxes.begin(), boxes.end(),
                          [&](const std::string& b) { return c.Box != nullptr && b.find(c.Box) != std::string::npos; }),
              c.Box != nullptr)
        << ::testing::PrintToString(boxes);
  }
}

TEST_F(Zelbet84RunTest, BucklingItemsAskedAsTheyStand) {
  dialog_.Work = [&](Zelbet84Run& run, rcdesign::ZelbetRecord&) {
    // The bytes must arrive exactly as framecalc served them, without being decoded on the way.
    EXPECT_EQ(run.RequestBuckling("DlugoscWyb"), std::optional<platform::Bytes>(task_.Buckling));
    link_.Withhold(kBar, "DlugoscWyb");
    EXPECT_EQ(run.RequestBuckling("DlugoscWyb"), std::nullopt);
  };
  EXPECT_TRUE(run_.ZelbetDdeServerCallback("Wymiaruj 12 0 1 1 5243 5243 x"));
  EXPECT_EQ(dialog_.Shown, 1);
  // Outside a design there is no conversation to ask on.
  EXPECT_EQ(run_.RequestBuckling("DlugoscWyb"), std::nullopt);
}

}  // namespace
}  // namespace concdesold::link
