// A column base of kind 6 chosen in the main dialog over the design host:
// the dialog binds, calculates and verifies it and shows its status.
#include <string>

#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/plate_section.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/dialog/ui/status_panel.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using testing::DialogHostTest;

// The library as the base reads it: a steel at position 1 for the plates
// and six concretes of 1984, the sixth (B20, Rb 11.5, Rbz 0.9) the default.
void AddBase1985Materials() {
  fs::TMaterialList& list = fs::MaterialList();
  while (list.Count() < 2) list.Add(fs::testing::SteelS235().Clone());
  for (int i = 0; i < 6; ++i) {
    auto concrete = std::make_unique<fs::TBeton84Mat>();
    concrete->FNumer = static_cast<std::uint16_t>(91 + i);
    concrete->FNazwa = "B" + std::to_string(10 + 2 * i);
    concrete->FRb = 11.5;
    concrete->FRbz = 0.9;
    list.Add(std::move(concrete));
  }
}

TEST_F(DialogHostTest, AColumnBaseOfKindSixGetsItsStatusInTheMainDialog) {
  checks::RegisterColumnBase1985Kind(state_.Kinds);
  StartHost();
  Import(1);  // the foot of the column, bar 1
  AddBase1985Materials();
  TDialogGL& d = OpenDialog();
  ASSERT_EQ(Node().CurrentBar, 1);
  d.SetItemSelection(kItemKindList, 6);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_NE(d.Current(), nullptr);
  ASSERT_EQ(d.Current()->Kind, 6);
  const auto* base = dynamic_cast<const checks::TPolaczPSo*>(d.Current());
  ASSERT_NE(base, nullptr);
  EXPECT_GE(base->Status, checks::kStatusCorrect);
  EXPECT_LE(base->Status, checks::kStatusNoBearingZone);
  EXPECT_FALSE(base->Welds.empty());
  ASSERT_NE(d.StatusPanel(), nullptr);
  EXPECT_EQ(d.StatusPanel()->Status(), base->Status);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

TEST(ColumnBase1985Texts, TheBaseWithoutACompressedZoneSaysSo) {
  EXPECT_EQ(fk::LoadResText(checks::kStatusNoBearingZone), "Brak rozwiązania.");
  EXPECT_EQ(fk::LoadResText(checks::kStatusNoBearingZone + 200),
            "Nie można wyznaczyć strefy docisku podstawy dla tych sił.");
}

}  // namespace
}  // namespace jointdes
