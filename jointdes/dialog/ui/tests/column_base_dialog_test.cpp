// A column base of kind 7 chosen in the main dialog over the design host:
// the dialog binds, calculates and verifies it and shows its status.
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/plate_section.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/ui/status_panel.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using testing::DialogHostTest;

// The library as the base reads it: a steel at position 1 for the plates
// and the concrete "B25" (fck 20, fctk 1.5).
void AddBaseMaterials() {
  fs::TMaterialList& list = fs::MaterialList();
  while (list.Count() < 2) list.Add(fs::testing::SteelS235().Clone());
  auto concrete = std::make_unique<fs::TBetonMat>();
  concrete->FNumer = 90;
  concrete->FNazwa = "B25";
  concrete->FFck = 20;
  concrete->FFctk = 1.5;
  list.Add(std::move(concrete));
}

TEST_F(DialogHostTest, AColumnBaseOfKindSevenGetsItsStatusInTheMainDialog) {
  checks::RegisterColumnBaseKind(state_.Kinds);
  StartHost();
  Import(1);  // the foot of the column, bar 1
  AddBaseMaterials();
  TDialogGL& d = OpenDialog();
  ASSERT_EQ(Node().CurrentBar, 1);
  d.SetItemSelection(kItemKindList, 7);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_NE(d.Current(), nullptr);
  ASSERT_EQ(d.Current()->Kind, 7);
  const auto* base = dynamic_cast<const checks::TPolaczPS*>(d.Current());
  ASSERT_NE(base, nullptr);
  EXPECT_GE(base->Status, checks::kStatusCorrect);
  EXPECT_LE(base->Status, checks::kStatusAnchorage);
  ASSERT_NE(d.StatusPanel(), nullptr);
  EXPECT_EQ(d.StatusPanel()->Status(), base->Status);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

}  // namespace
}  // namespace jointdes
