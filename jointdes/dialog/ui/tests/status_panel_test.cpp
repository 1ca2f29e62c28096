// The verdict panel and the input-dialog base.
#include "jointdes/dialog/ui/status_panel.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include "framecalc/kernel/resource_text.h"
#include "jointdes/dialog/ui/main_dialog.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;

// Status 0 stands for no verdict and gives an empty text in blue, 870 is the good one, and the two
// failures are red. Their hint is the resource text 200 above the status: 871 takes 1071 and 918
// takes 1118. The good verdict has no hint.
TEST(StatusPanel, TextColourAndHintOfTheVerdict) {
  struct Case {
    std::int32_t status;
    std::string text;
    QColor colour;
    std::string hint;
  } cases[] = {
      {0, "", kStatusBlue, ""},
      {870, "Połączenie poprawne.", kStatusBlue, ""},
      {871, "Złe rozmieszczenie śrub.", kStatusRed, fk::ResText(1071)},
      {918, "Śruby zbyt daleko od przekroju.", kStatusRed, fk::ResText(1118)},
  };
  TStatus panel(nullptr);
  EXPECT_EQ(panel.Status(), 0);
  EXPECT_TRUE(panel.font().bold());
  for (const Case& c : cases) {
    panel.ShowStatus(c.status);
    EXPECT_EQ(panel.Text(), c.text) << c.status;
    EXPECT_EQ(panel.TextColor(), c.colour) << c.status;
    EXPECT_EQ(panel.toolTip().toStdString(), c.hint) << c.status;
  }
}

// A kind whose verdict the test sets.
class VerdictKind final : public TPolacz0 {
 public:
  explicit VerdictKind(ConnectionNode& node) : TPolacz0(node, 1, 0) {}
  void Calculate(KindContext& /*context*/) override { ++calculations; }
  // Copies the preset verdict into Status, the way a real check would leave its result. 870 passes
  // and the initial 871 fails, so the dialog starts out red.
  bool Verify(KindContext& /*context*/) override {
    Status = next;
    return Status <= 870;
  }
  std::int32_t next = 871;
  int calculations = 0;
};

TEST(DialogDane, TheStatusPanelTakesThePlaceholdersPlaceAndFollowsTheConnection) {
  ConnectionNode node;
  VerdictKind connection(node);
  KindContext context(node);
  TDialogDane dialog(nullptr, kMainDialogTemplate, connection, context);
  QWidget* placeholder = dialog.Item(kItemStatusPanel);
  ASSERT_NE(placeholder, nullptr);
  // The rectangle is copied before show(), because showing the dialog puts the panel in the
  // placeholder's place under the same id. The old pointer isn't used after that.
  const QRect place = placeholder->geometry();
  dialog.show();
  TStatus* panel = dialog.StatusPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(dialog.Item(kItemStatusPanel), panel);
  EXPECT_EQ(panel->geometry(), place);
  EXPECT_EQ(panel->Tag(), kItemStatusPanel);
  EXPECT_EQ(connection.calculations, 1);  // SetupWindow ends with Recalculate
  EXPECT_EQ(panel->Text(), "Złe rozmieszczenie śrub.");
  EXPECT_EQ(panel->TextColor(), kStatusRed);

  // Setting the field alone changes nothing on the screen; the panel follows at the next
  // Recalculate, which runs Verify again.
  connection.next = 870;  // an input mended the connection
  dialog.Recalculate();
  EXPECT_EQ(panel->Text(), "Połączenie poprawne.");
  EXPECT_EQ(panel->TextColor(), kStatusBlue);
  EXPECT_TRUE(panel->toolTip().isEmpty());
  EXPECT_TRUE(panel->isVisible());

  // The template's owner-drawn kind list gets rows of 13 pixels.
  auto* list = qobject_cast<QComboBox*>(dialog.Item(kItemKindList));
  ASSERT_NE(list, nullptr);
  // The list needs a row, or index(0, 0) below would be invalid and the delegate would have no
  // item to measure.
  list->addItem("x");
  QStyleOptionViewItem option;
  EXPECT_EQ(list->itemDelegate()->sizeHint(option, list->model()->index(0, 0)).height(), 13);
}

}  // namespace
}  // namespace jointdes
