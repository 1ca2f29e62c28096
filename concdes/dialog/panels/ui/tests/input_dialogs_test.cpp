// The design parameters and concrete and steel dialogs, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "concdes/dialog/panels/ui/input_dialogs.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/material.h"
#include "platform/core/real48.h"
#include "platform/qt/testing/screenshot.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

// One row: the texts typed into items 202 and 201, and the integers the design record must hold
// after OK.
struct OptionsCase {
  const char* sections;
  const char* iterations;
  int expectedSections;
  int expectedIterations;
};

// The rows try the section count on both sides of its limits: 5 and 51 are kept, 4 and 52 end at
// 20. For the iterations 1000 is kept and 1001 ends at 999. After the rows, one dialog checks the
// shown defaults and the drawing switches, and another checks that a refused OK stores nothing.
TEST(TDialogOptTest, RangesRatiosAndDrawingSwitches) {
  fk::testing::MessageBoxRecorder boxes;
  const OptionsCase cases[] = {
      {"4", "999", 20, 999},   {"51", "1000", 51, 1000}, {"52", "999", 20, 999},
      {"20", "1001", 20, 999}, {"5", "20", 5, 20},
  };
  for (const auto& c : cases) {
    // New records for each row, so no accepted value carries over into the next one.
    rc::ZelbetOptions options;
    rc::DesignOptionsRec design;
    TDialogOpt dialog(nullptr, options, design);
    dialog.show();
    QApplication::processEvents();
    dialog.SetItemText(202, c.sections);
    dialog.SetItemText(201, c.iterations);
    // The ratio is typed in percent with a decimal comma: 1,5 is stored as 1.5 / 100 = 0.015.
    dialog.SetItemText(101, "1,5");
    // The dialog is shown but not executed, so the button's command is passed straight to the
    // handler: 1 is OK, 2 is Cancel.
    dialog.ItemCommand(1, fk::kBnClicked);
    EXPECT_EQ(design.DesignSectionCount, c.expectedSections) << c.sections;
    EXPECT_EQ(design.MaxIterations, c.expectedIterations) << c.iterations;
    EXPECT_DOUBLE_EQ(design.InitialRatioFa, 0.015);
  }

  rc::ZelbetOptions options;
  rc::DesignOptionsRec design;
  TDialogOpt dialog(nullptr, options, design);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.ItemText(101), "0,50");
  EXPECT_EQ(dialog.ItemText(202), "20");
  EXPECT_EQ(dialog.IsItemChecked(115), 0);  // diameters off at the start
  EXPECT_EQ(dialog.IsItemChecked(122), 1);
  platform::testing::SaveScreenshot(&dialog, "8200");
  dialog.CheckItem(115, 1);
  dialog.CheckItem(212, 0);
  dialog.CheckItem(121, 1);
  dialog.CheckItem(122, 0);
  dialog.CheckItem(111, 0);
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_FALSE(options.SectionDimensionLines);
  EXPECT_TRUE(options.DrawFlags[3]);
  EXPECT_FALSE(options.DrawFlags[5]);
  EXPECT_FALSE(options.TdAlways);

  // A bend angle out of its range keeps the dialog open and takes nothing
  // over; Cancel then leaves the dimension-line switch as it was.
  rc::ZelbetOptions kept;
  // Remembered and then flipped, so the check after Cancel holds whichever way a new record has
  // the switch.
  const bool lines = kept.SectionDimensionLines;
  rc::DesignOptionsRec keptDesign;
  TDialogOpt refused(nullptr, kept, keptDesign);
  refused.show();
  QApplication::processEvents();
  refused.CheckItem(111, lines ? 0 : 1);
  refused.CheckItem(115, 1);
  refused.activateWindow();
  // The events are processed after this, so that the focus change is delivered before the text of
  // 103 is replaced.
  refused.FocusItem(103);
  QApplication::processEvents();
  refused.SetItemText(103, "30");
  refused.ItemCommand(1, fk::kBnClicked);
  EXPECT_NE(refused.result(), fk::kMrOk);
  refused.ItemCommand(2, fk::kBnClicked);
  EXPECT_EQ(kept.SectionDimensionLines, lines);
  EXPECT_EQ(kept.BendAngle, 45.0);
  // Item 115 was ticked before the refused OK, so a valid edit beside the invalid angle must not
  // reach the record either.
  EXPECT_FALSE(kept.DrawFlags[3]);
}

// Owns the materials, while the context holds plain pointers to them, so a Library has to outlive
// every dialog opened on its context. The order of the rows matters: a record's ConcreteIndex and
// SteelIndex count into these lists, so concrete 2 is B25 and steel 1 is 34GS.
struct Library {
  std::vector<std::unique_ptr<fs::TBetonMat>> concretes;
  std::vector<std::unique_ptr<fs::TStalZbrMat>> steels;
  rc::DesignContext context;
  Library() {
    const struct {
      const char* name;
      double cube, fck, fctk, fctm, e;
    } cs[] = {{"B15", 12, 10, 0.9, 1.3, 26000}, {"B20", 15, 12, 1.1, 1.6, 27000}, {"B25", 20, 16, 1.3, 1.9, 29000}};
    for (const auto& c : cs) {
      auto m = std::make_unique<fs::TBetonMat>();
      m->FNazwa = c.name;
      m->FFcCube = c.cube;
      m->FFck = c.fck;
      m->FFctk = c.fctk;
      m->FFctm = c.fctm;
      m->FE = c.e;
      // The pointer is taken before the move below, which leaves m empty. It stays valid when the
      // owning vector grows, because only the unique_ptr moves and not the material.
      context.Materials.Concretes.push_back(m.get());
      concretes.push_back(std::move(m));
    }
    const struct {
      const char* name;
      const char* cls;
      double fyk, fyd;
    } ss[] = {{"St0S", "A-0", 220, 190}, {"34GS", "A-III", 410, 350}, {"RB500", "A-IIIN", 500, 420}};
    for (const auto& s : ss) {
      auto m = std::make_unique<fs::TStalZbrMat>();
      m->FNazwa = s.name;
      m->FKlasa = s.cls;
      m->FFyk = s.fyk;
      m->FFyd = s.fyd;
      m->FFtk = s.fyk * 1.1;
      context.Materials.Steels.push_back(m.get());
      steels.push_back(std::move(m));
    }
  }
};

// Edits reach the record while the dialog is open, so Cancel has to put the old values back, and
// Changed compares the outcome with the state at opening instead of counting edits.
TEST(TDialogMaterTest, LiveStrengthsWarningsAndCancel) {
  Library lib;
  rc::ZelbetRecord record;
  record.ConcreteIndex = 2;
  record.SteelIndex = 1;
  {
    TDialogMater dialog(nullptr, record, lib.context);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.ItemText(101), "20");
    EXPECT_EQ(dialog.ItemText(108), "10,7");  // 16 / 1.5
    EXPECT_EQ(dialog.ItemText(203), "350");
    EXPECT_EQ(dialog.ItemText(208), "1,75");
    EXPECT_EQ(dialog.ItemText(104), "1,5");
    platform::testing::SaveScreenshot(&dialog, "8600");
    // The accidental situation changes the factors at once.
    dialog.CheckItem(102, 0);
    dialog.CheckItem(103, 1);
    dialog.ItemCommand(103, fk::kBnClicked);
    EXPECT_EQ(dialog.ItemText(104), "1,3");
    EXPECT_EQ(dialog.ItemText(201), "1,00");
    // Unticking the hardening, then Cancel: the record as it was.
    dialog.CheckItem(206, 1);
    dialog.ItemCommand(206, fk::kBnClicked);
    dialog.SetItemSelection(100, 0);
    dialog.ItemCommand(100, fk::kCbnSelChange);
    // Already written before OK; the checks after the block show Cancel returning the index from 0
    // to 2.
    EXPECT_EQ(record.ConcreteIndex, 0);
    dialog.ItemCommand(2, fk::kBnClicked);
  }
  EXPECT_EQ(record.ConcreteIndex, 2);
  EXPECT_EQ(record.DesignSituation, 0);
  EXPECT_EQ(record.SteelHardening, 0);

  // The rows share one record and each starts from the choice the row before stored: 2/1, then
  // 0/1, 1/2 and 2/2. Each differs from its predecessor, which the check of Changed needs; a
  // repeated row would fail it.
  struct {
    int concrete, steel;
    const char* warning;
  } cases[] = {{0, 1, "Zbyt niska klasa betonu dla konstrukcji żelbetowych!"},
               {1, 2, "Zbyt niska klasa betonu dla wybranej klasy stali!"},
               {2, 2, nullptr}};
  for (const auto& c : cases) {
    // A recorder for each row, so the count below covers this row's boxes alone.
    fk::testing::MessageBoxRecorder boxes;
    TDialogMater dialog(nullptr, record, lib.context);
    dialog.show();
    QApplication::processEvents();
    dialog.SetItemSelection(100, c.concrete);
    dialog.SetItemSelection(200, c.steel);
    dialog.ItemCommand(1, fk::kBnClicked);
    EXPECT_EQ(dialog.result(), fk::kMrOk);
    ASSERT_EQ(boxes.Boxes().size(), c.warning != nullptr ? 1u : 0u) << c.concrete;
    if (c.warning != nullptr) {
      EXPECT_EQ(boxes.Boxes().back().text, c.warning);
      EXPECT_EQ(boxes.Boxes().back().caption, "Błąd");
    }
    // The choice is stored whatever the warning.
    EXPECT_EQ(record.ConcreteIndex, c.concrete);
    EXPECT_TRUE(dialog.Changed());
  }

  // A change and back counts as none.
  TDialogMater dialog(nullptr, record, lib.context);
  dialog.show();
  QApplication::processEvents();
  dialog.SetItemSelection(100, 0);
  dialog.ItemCommand(100, fk::kCbnSelChange);
  dialog.SetItemSelection(100, 2);
  dialog.ItemCommand(100, fk::kCbnSelChange);
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_FALSE(dialog.Changed());

  // The strain limit shown as 10,00 and read back is the record's own, as a
  // new record holds it and as framecalc's block gives it back (six-byte real).
  for (const double limit : {0.01, platform::Real48ToDouble(platform::DoubleToReal48(0.01))}) {
    record.SteelStrainLimit = limit;
    TDialogMater same(nullptr, record, lib.context);
    same.show();
    QApplication::processEvents();
    EXPECT_EQ(same.ItemText(205), "10,00");
    same.ItemCommand(1, fk::kBnClicked);
    EXPECT_FALSE(same.Changed()) << limit;
    EXPECT_EQ(record.SteelStrainLimit, limit);
  }
  TDialogMater typed(nullptr, record, lib.context);
  typed.show();
  QApplication::processEvents();
  typed.SetItemText(205, "3,5");
  typed.ItemCommand(1, fk::kBnClicked);
  EXPECT_TRUE(typed.Changed());
  EXPECT_NEAR(record.SteelStrainLimit, 0.0035, 1e-12);
}

// The mask bit of a load group: A is bit 1 (value 2), B is bit 2 (4), E is bit 5 (32), and bit 0
// belongs to no letter. Takes capital letters only; a small one would shift by more than 31.
constexpr std::uint32_t Bit(char c) { return std::uint32_t{1} << (c - 'A' + 1); }

// The pair's first mask holds the active groups, the second those with the minimum factor, which
// are written as small letters. A and B active with B at its minimum is {6, 4} and reads "Ab".
TEST(TDialogGrupObcTest, GroupButtonsShiftAndTheLoads) {
  rc::LoadSetPair groups{Bit('A') | Bit('B'), Bit('B')};
  rc::ZelbetRecord record;
  record.LoadQ = 2;
  int posted = 0;
  LoadGroupsDialogData data;
  data.Available = Bit('A') | Bit('B') | Bit('C') | Bit('D') | Bit('E');
  data.X = 2.25;
  data.LoadChanged = [&] { ++posted; };
  TDialogGrupObc dialog(nullptr, groups, record, data);
  bool shift = false;
  // Stands in for the keyboard; it captures the flag by reference, so setting shift later affects
  // the next command.
  dialog.Modifiers = [&] { return shift ? Qt::ShiftModifier : Qt::NoModifier; };
  dialog.show();
  QApplication::processEvents();
  // Five groups: buttons 101 to 105 with their letters, the rest hidden.
  for (int id = 101; id <= 105; ++id) EXPECT_TRUE(dialog.Item(id)->isVisible()) << id;
  EXPECT_FALSE(dialog.Item(106)->isVisible());
  EXPECT_EQ(dialog.ItemText(101), "A");
  EXPECT_EQ(dialog.ItemText(102), "b");
  EXPECT_EQ(dialog.ItemText(210), "AbCDE");
  EXPECT_EQ(dialog.ItemText(211), "Ab");
  EXPECT_EQ(dialog.ItemText(212), "Kombinacje obc. dla przekroju x=2,250");
  // Without combination results the governing buttons are off.
  EXPECT_FALSE(dialog.Item(301)->isEnabled());
  EXPECT_EQ(dialog.ItemText(401), "");
  EXPECT_TRUE(dialog.Item(101)->font().bold());
  EXPECT_FALSE(dialog.Item(103)->font().bold());

  // Shift on the inactive C changes nothing.
  shift = true;
  dialog.ItemCommand(103, fk::kBnClicked);
  EXPECT_EQ(groups, (rc::LoadSetPair{Bit('A') | Bit('B'), Bit('B')}));
  // B inactive and active again keeps its minimum factor.
  shift = false;
  // The first click takes B out of the active groups and the second brings it back as "b", so its
  // minimum factor must survive while it is inactive.
  dialog.ItemCommand(102, fk::kBnClicked);
  EXPECT_EQ(dialog.ItemText(211), "A");
  dialog.ItemCommand(102, fk::kBnClicked);
  EXPECT_EQ(dialog.ItemText(211), "Ab");
  platform::testing::SaveScreenshot(&dialog, "8550");

  // OK: the unchanged loads post nothing, a changed q once.
  dialog.SetItemText(203, "3,5");
  dialog.ItemCommand(1, fk::kBnClicked);
  EXPECT_EQ(posted, 1);
  EXPECT_DOUBLE_EQ(record.LoadQ, 3.5);
}

// Button 302 takes the second combination, "Ac": the small c sets C's bit in both masks, giving
// {10, 8}. The groups change at the click, before OK.
TEST(TDialogGrupObcTest, GoverningCombinationsAreTakenOver) {
  rc::LoadSetPair groups{Bit('A'), 0};
  rc::ZelbetRecord record;
  int posted = 0;
  LoadGroupsDialogData data;
  data.Available = Bit('A') | Bit('B') | Bit('C');
  data.Combinations = std::array<std::string, 7>{"AB", "Ac", "", "", "", "", "ABC"};
  data.LoadChanged = [&] { ++posted; };
  TDialogGrupObc dialog(nullptr, groups, record, data);
  dialog.show();
  QApplication::processEvents();
  EXPECT_TRUE(dialog.Item(302)->isEnabled());
  EXPECT_EQ(dialog.ItemText(402), "Ac");
  dialog.ItemCommand(302, fk::kBnClicked);
  EXPECT_EQ(groups, (rc::LoadSetPair{Bit('A') | Bit('C'), Bit('C')}));
  EXPECT_EQ(dialog.ItemText(211), "Ac");
  dialog.ItemCommand(1, fk::kBnClicked);
  // Only edited loads call LoadChanged; taking over other groups does not.
  EXPECT_EQ(posted, 0);
}

}  // namespace
}  // namespace concdes
