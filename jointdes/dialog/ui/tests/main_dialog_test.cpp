// The main connection dialog over the design host: the bar it opens on,
// the kind list's grey rows, the two edits, the clipboard and the sketches.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMimeData>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/testing/plate_section.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/dialog/ui/sketch_windows.h"
#include "jointdes/dialog/ui/status_panel.h"
#include "jointdes/dialog/ui/tests/dialog_host.h"

namespace jointdes {
namespace {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using testing::DialogHostTest;

// A section of one profile in jointdes's section table; its number.
int AddSection(std::unique_ptr<fs::TProfil> profile, fs::TMaterial& material) {
  profile->FMaterial = &material;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &material;
  section->Profiles.push_back(std::move(profile));
  return fs::SectionTable().Append(std::move(section));
}

fs::TMaterial& Concrete() {
  auto concrete = fs::CreateMaterial(fs::kRodzajBeton);
  concrete->FNumer = 70;
  concrete->FNazwa = "B20";
  fs::TMaterial& m = *concrete;
  fs::MaterialList().Add(std::move(concrete));
  return m;
}

std::unique_ptr<fs::TProfil> Plate() {
  return fs::ProfileWithDimensions('B', fs::kUserDefined, {.h = 200, .s = 100});
}

TEST_F(DialogHostTest, OpensOnTheLastSteelBarWhenTheFirstIsOfConcrete) {
  StartHost();
  Import(2);
  // Bar 1's start section becomes one of concrete in jointdes's table.
  Node().Bars[0].SectionFirst = AddSection(Plate(), Concrete());
  state_.OwnVersion = 0x0A09;
  TDialogGL& d = OpenDialog();
  EXPECT_EQ(Node().CurrentBar, 3);
  EXPECT_EQ(state_.CurrentBarNumber, 3);
  EXPECT_NE(state_.CurrentSteel, nullptr);
  EXPECT_EQ(d.windowTitle().toStdString(), "Połączenia wg PN-90/B-03200 wersja 10.9 - Węzeł: 2");
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].text;
}

TEST_F(DialogHostTest, KindFiveIsGreyBelowThreeBarsAndChoosingItGivesKindZero) {
  StartHost();
  Import(2);
  // Without bar 3 the node has two bars.
  Node().Bars.pop_back();
  state_.NodeBars.pop_back();
  std::erase_if(Node().Header.Connections, [](const auto& c) { return c->BarIndex == 3; });
  TDialogGL& d = OpenDialog();
  const auto rows = d.KindRows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].first, "<nieokreślone>");
  EXPECT_EQ(rows[5].first, "Spawane do blachy węzłowej");
  std::vector<int> data;
  for (const auto& r : rows) data.push_back(r.second);
  EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 3, 4, -5, 6, 7}));

  d.SetItemSelection(kItemKindList, 5);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_NE(d.Current(), nullptr);
  EXPECT_EQ(d.Current()->Kind, 0);
  EXPECT_EQ(d.ItemSelection(kItemKindList), 0);
  EXPECT_EQ(Messages1127(), 0);

  d.SetItemSelection(kItemKindList, 1);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  EXPECT_EQ(d.Current()->Kind, 1);
  EXPECT_EQ(FindConnectionOfBar(Node(), 1)->Kind, 1);
  EXPECT_EQ(Node().Header.Connections.size(), 2u);
  ASSERT_EQ(Messages1127(), 1);
  EXPECT_EQ(hostWindow_.ModelChanged()[0].Flags, 0x8000u);
  EXPECT_EQ(hostWindow_.ModelChanged()[0].WParam, static_cast<std::uintptr_t>(d.winId()));
  EXPECT_TRUE(d.Item(kItemReport)->isEnabled());  // a designed connection can be reported
}

TEST_F(DialogHostTest, TheReportGoesThroughTheProgramsPrintview) {
  // The program's binding, whose library is missing, is the one asked.
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  d.SetItemSelection(kItemKindList, 1);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_TRUE(d.Item(kItemReport)->isEnabled());
  ASSERT_FALSE(printview_.Bind("/nonexistent/"));
  boxes_.Boxes().clear();
  d.ItemCommand(kItemReport, fk::kBnClicked);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Brak zbioru: /nonexistent/libprintview.so");
  EXPECT_TRUE(d.isVisible());
}

TEST_F(DialogHostTest, TheKindRowsShowTheirCapitalAccents) {
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  auto* combo = d.ItemAs<QComboBox>(kItemKindList);
  ASSERT_NE(combo, nullptr);
  const std::vector<std::pair<std::string, int>> rows = d.KindRows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[3].first, "Śrubowe na kątowniki");
  EXPECT_EQ(rows[4].first, "Śrubowe do Żebra");
  // A row holds the whole height of its font, so the accents above "Ś" and
  // "Ż" are not cut off the text.
  QStyleOptionViewItem option;
  option.initFrom(combo->view());
  option.font = combo->view()->font();
  option.fontMetrics = QFontMetrics(option.font);
  for (const int row : {3, 4}) {
    const QModelIndex index = combo->model()->index(row, 0);
    const QSize size = combo->itemDelegate()->sizeHint(option, index);
    EXPECT_GE(size.height(), option.fontMetrics.ascent() + option.fontMetrics.descent()) << row;
  }
}

// A kind for the probe's items; its hooks record how its check box 302 reads
// while it handles a click.
class TBoxProbe final : public TPolacz0 {
 public:
  using TPolacz0::TPolacz0;
};
// The probe's items: 302 shown and enabled; a click on it is recorded.
KindItemHooks BoxProbeItems(std::vector<bool>& seen) {
  return {[](TPolacz0&, ConnectionDialog& dialog) {
            dialog.ShowItem(302, true);
            dialog.EnableItem(302, true);
          },
          [&seen](TPolacz0&, ConnectionDialog& dialog, int item) {
            if (item == 302) seen.push_back(dialog.IsItemChecked(302));
          }};
}

// A kind handles a check box's click as if the box still stood as before
// the click (the kinds invert what they read); outside a click it reads as shown.
TEST_F(DialogHostTest, AKindReadsItsCheckBoxAsItStoodBeforeTheClick) {
  ASSERT_TRUE(state_.Kinds.Register(
      1,
      [](ConnectionNode& node, std::int32_t bar) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TBoxProbe>(node, 1, bar);
      },
      [](ConnectionNode& node, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<TBoxProbe>(node, in);
      }));
  std::vector<bool> seen;
  kinds_.Items[1] = BoxProbeItems(seen);
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  d.SetItemSelection(kItemKindList, 1);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  ASSERT_NE(dynamic_cast<TBoxProbe*>(d.Current()), nullptr);
  auto* box = qobject_cast<QAbstractButton*>(d.Item(302));
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->isChecked());
  box->click();  // ticked: the kind reads "unticked"
  box->click();  // unticked: the kind reads "ticked"
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(d.IsItemChecked(302));
}

TEST_F(DialogHostTest, ThreeBarsKeepKindFiveAndARoundProfileGreysTheColumnBases) {
  StartHost();
  Import(2);
  // Bar 1 ends at the node: its end section is the connection's.
  NodeBar& column = Node().Bars[0];
  column.SectionFirst = column.SectionSecond =
      AddSection(fs::ProfileWithDimensions('R', fs::kUserDefined, {.h = 100, .g = 5}), fs::testing::SteelS235());
  TDialogGL& d = OpenDialog();
  EXPECT_EQ(Node().CurrentBar, 1);
  std::vector<int> data;
  for (const auto& r : d.KindRows()) data.push_back(r.second);
  EXPECT_EQ(data, (std::vector<int>{0, 1, 2, 3, 4, 5, -6, -7}));
  EXPECT_FALSE(d.Item(kItemReport)->isEnabled());  // kind 0
}

TEST_F(DialogHostTest, TheSameOffsetSendsNothingAndANegativeLengthIsTakenAbsolute) {
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  TPolacz0& c = *d.Current();
  const double offset = c.Offset;
  d.SetItemText(kItemOffset, fk::FloatToText(8, 0, offset));
  d.ItemCommand(kItemOffset, fk::kEnKillFocus);
  EXPECT_EQ(Messages1127(), 0);
  EXPECT_DOUBLE_EQ(c.Offset, offset);

  d.SetItemText(kItemOffset, fk::FloatToText(8, 0, offset + 40));
  d.ItemCommand(kItemOffset, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(c.Offset, offset + 40);
  EXPECT_EQ(Messages1127(), 1);

  d.SetItemText(kItemDrawnLength, "-250");
  d.ItemCommand(kItemDrawnLength, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(c.DrawnEnd, c.Offset + 250);
  EXPECT_EQ(d.ItemText(kItemDrawnLength), "250");
  EXPECT_EQ(Messages1127(), 2);
  d.SetItemText(kItemDrawnLength, "250");  // the same length again
  d.ItemCommand(kItemDrawnLength, fk::kEnKillFocus);
  EXPECT_EQ(Messages1127(), 2);
}

// Two end connections on the bisector support each other: the one
// calculated last puts the other's plate behind its own. The opening's own
// calculation of the current connection moves it back to the node, and the
// edits show the offset the forces and the report then use.
TEST_F(DialogHostTest, TheOffsetShownIsTheOneTheCalculationLeft) {
  StartHost();
  Import(2);
  ConnectionNode& node = Node();
  state_.CurrentBarNumber = node.Bars[0].Number;
  auto& list = node.Header.Connections;
  std::erase_if(list, [](const auto& c) { return c->BarIndex == 1 || c->BarIndex == 2; });
  for (const std::int32_t bar : {1, 2}) {
    auto end = std::make_unique<checks::TPolaczDSpaw>(Node(), checks::kKindWeldedEnd, bar);
    end->PlateMaterial = nullptr;  // the plate of the library's first steel
    end->Bisector = 1;
    for (const auto& m : fs::MaterialList().Items()) {
      if (m->FRodzaj == fs::kRodzajStal && end->PlateMaterial == nullptr) end->PlateMaterial = m.get();
    }
    end->SupportingBar = 3 - bar;
    end->PositionSet = 1;
    end->DrawnEnd = 400;
    list.insert(list.begin() + (bar - 1), std::move(end));
  }
  TDialogGL& d = OpenDialog();
  TPolacz0* c = d.Current();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->BarIndex, 1);
  EXPECT_EQ(c->Offset, 0);
  EXPECT_GT(FindConnectionOfBar(Node(), 2)->Offset, 0);  // behind the current bar's plate
  EXPECT_EQ(d.ItemText(kItemOffset), fk::FloatToText(8, 0, c->Offset));
  EXPECT_EQ(d.ItemText(kItemDrawnLength), fk::FloatToText(8, 0, c->DrawnEnd - c->Offset));
}

TEST_F(DialogHostTest, PasteFollowsTheClipboardAndCopyThenPasteRecreatesTheConnection) {
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  QGuiApplication::clipboard()->setText("tekst innego programu");
  QCoreApplication::processEvents();
  EXPECT_FALSE(d.PasteEnabled());
  EXPECT_FALSE(d.Item(kItemCopy)->isEnabled());  // kind 0 cannot be copied

  d.SetItemSelection(kItemKindList, 2);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  TPolacz0& original = *d.Current();
  original.Offset = 120;
  original.DrawnEnd = 480;
  d.ItemCommand(kItemCopy, fk::kBnClicked);
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.PasteEnabled());
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(kConnectionClipboardMimeType));

  // Another bar: the sketch's left click picks it.
  Node().CurrentBar = 3;
  d.Refresh(kRefreshNewBar);
  ASSERT_EQ(d.Current()->Kind, 0);
  const int before = Messages1127();
  d.ItemCommand(kItemPaste, fk::kBnClicked);
  TPolacz0* pasted = FindConnectionOfBar(Node(), 3);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Kind, 2);
  EXPECT_EQ(pasted->BarIndex, 3);
  EXPECT_DOUBLE_EQ(pasted->Offset, 120);
  EXPECT_EQ(d.Current(), pasted);
  EXPECT_EQ(FindConnectionOfBar(Node(), 1)->Kind, 2);  // the copied one stays
  EXPECT_EQ(Messages1127(), before + 1);

  QGuiApplication::clipboard()->setText("znowu tekst");
  QCoreApplication::processEvents();
  EXPECT_FALSE(d.PasteEnabled());
}

TEST_F(DialogHostTest, NodeSketchPicksBarsByDirectionAfterTakingTheFocus) {
  StartHost();
  Import(2);  // node (0, 3): bar 1 down, bar 2 to the right, bar 3 to the left
  TDialogGL& d = OpenDialog();
  TRysWezla& sketch = *d.NodeSketch();
  sketch.resize(200, 200);
  sketch.RepaintNow();
  const QPoint right(180, 100), left(20, 100);
  if (!sketch.Focused()) {
    sketch.Click(right, false);  // only the focus
    EXPECT_EQ(Node().CurrentBar, 1);
  }
  sketch.Click(right, false);
  EXPECT_EQ(Node().CurrentBar, 2);
  EXPECT_EQ(state_.CurrentBarNumber, 2);  // fetched anew by the refresh
  sketch.Click(right, false);             // the current bar again: nothing
  EXPECT_EQ(Node().CurrentBar, 2);
  sketch.Click(left, true);  // supporting bar
  EXPECT_EQ(d.Current()->SupportingBar, 3);
  EXPECT_EQ(ends_, 0);
}

TEST_F(DialogHostTest, PicturesOfTheDialogAndItsSketches) {
  StartHost();
  Import(2);
  TDialogGL& d = OpenDialog();
  d.SetItemSelection(kItemKindList, 1);
  d.ItemCommand(kItemKindList, fk::kCbnSelChange);
  d.Current()->Status = 871;
  d.Refresh(kRefreshStatusOnly);
  ASSERT_NE(d.StatusPanel(), nullptr);
  EXPECT_EQ(d.StatusPanel()->Text(), "Złe rozmieszczenie śrub.");
  const std::string dir = platform::testing::ScreenshotDir();
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(d.grab().save(QString::fromStdString(dir + "/10000.png")));
  EXPECT_TRUE(d.NodeSketch()->grab().save(QString::fromStdString(dir + "/jointdes_node_sketch.png")));
  EXPECT_TRUE(d.ConnectionSketch()->grab().save(QString::fromStdString(dir + "/jointdes_connection_sketch.png")));
}

}  // namespace
}  // namespace jointdes
