/*
 * Runs the four structure generators (two arches, a frame and a truss) through their modal dialogs
 * and checks the model, the generator text and the messages posted to the main window. Drive
 * queues the steps on a timer, and the generator call that follows opens the dialog in which they
 * run, so Drive has to come first. Input goes in through the keyboard and mouse, so that linked
 * boxes, validators and focus changes react as they do for a user. Message boxes are collected by
 * a recorder and compared by text, caption or number.
 */
#include "framecalc/geometry/ui/generator_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/geometry/structure_generators.h"
#include "framecalc/geometry/ui/schematic_windows.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"

namespace framecalc::geometry {
namespace {

// The main window as the generators see it: it records what they post.
class GeneratorMainWindow : public platform::WithWindowMessages<QWidget> {
 public:
  std::vector<std::pair<int, std::intptr_t>> Posted;  // message, lParam (or the command)
  // The two messages carry their value in different arguments: the model change in lParam, the
  // command in wParam. Every message is answered with 0, including those that are not recorded.
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) Posted.emplace_back(message, lParam);
    if (message == platform::CommandMessage(kCmLoadDefinitionAfterGeneration)) Posted.emplace_back(message, wParam);
    return 0;
  }
};

class GeneratorDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The returned numbers are checked because the tests count on sections 1 and 2; this holds
    // only if the section table is empty at the start.
    ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 10), 1);
    ASSERT_EQ(sections::testing::AddSteelPlateSection(300, 12), 2);
    main_.resize(800, 600);
  }

  // Drives the modal dialog of type D that the next call opens.
  template <class D>
  static void Drive(std::function<void(D&)> act) {
    // A zero timer fires once the dialog's own event loop is running, so the steps find it as the
    // active modal widget. They are moved into the timer, since Drive returns long before that.
    QTimer::singleShot(0, [act = std::move(act)] {
      auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      // The tests move the focus between boxes, which needs an active window, so the activation is
      // processed before the steps start.
      d->activateWindow();
      QApplication::processEvents();
      act(*d);
      // Closes a dialog that the steps left open, or the generator call would never return. A
      // failed ASSERT inside the steps leaves only the steps, so this line is still reached.
      if (d->isVisible()) d->reject();
    });
  }

  // Types into an edit box as a user: the focus in it, its text replaced.
  static void TypeInto(kernel::TResDialog& d, int id, const QString& text) {
    auto* edit = d.ItemAs<kernel::TEditV>(id);
    ASSERT_NE(edit, nullptr) << id;
    QLineEdit* line = edit->LineEdit();
    line->setFocus();
    // Lets the box that loses the focus finish its own handling before the new text is typed.
    QApplication::processEvents();
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  // Sends the notification of leaving the item without moving the focus.
  static void LeaveItem(kernel::TResDialog& d, int id) { d.ItemCommand(id, kernel::kEnKillFocus); }
  static void ClickOk(kernel::TResDialog& d) { QTest::mouseClick(d.Item(1), Qt::LeftButton); }
  // A check box or radio button is clicked on its mark.
  static void ClickMark(kernel::TResDialog& d, int id) {
    // The click lands 6 pixels from the left edge at half the height, because the middle of a wide
    // item may miss its mark.
    QWidget* w = d.Item(id);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }

  // Demands exactly two messages in this order: the command to load the definition, then the
  // change of geometry. Both are posted, so events are processed before comparing.
  void ExpectAnnounced() {
    QApplication::processEvents();
    const std::vector<std::pair<int, std::intptr_t>> expected{
        {platform::CommandMessage(kCmLoadDefinitionAfterGeneration), kCmLoadDefinitionAfterGeneration},
        {platform::kMsgModelChanged, kernel::kChangeGeometry}};
    EXPECT_EQ(main_.Posted, expected);
  }

  GeneratorMainWindow main_;
  kernel::testing::MessageBoxRecorder boxes_;
};

TEST_F(GeneratorDialogsTest, ArchByCentreLinksItsBoxesAndGenerates) {
  Drive<TDialogLuk1>([](TDialogLuk1& d) {
    EXPECT_EQ(d.ItemText(110), "1");
    EXPECT_FALSE(d.Item(110)->isEnabled());
    EXPECT_EQ(d.ItemStrings(300), (std::vector<std::string>{"1     " + sections::SectionTable().At(1).Name,
                                                             "2     " + sections::SectionTable().At(2).Name}));
    // The boxes are linked: components 6 and 8 give the radius 10 and the direction atan(8 / 6) =
    // 53,1 degrees.
    TypeInto(d, 101, "6");
    TypeInto(d, 102, "8");
    EXPECT_EQ(d.ItemText(103), "10,000");
    EXPECT_EQ(d.ItemText(104), "53,1");
    // The radius and direction move the components.
    TypeInto(d, 103, "8");
    TypeInto(d, 104, "0");
    EXPECT_EQ(d.ItemText(101), "8,000");
    EXPECT_EQ(d.ItemText(102), "0,000");
    TypeInto(d, 116, "12");
    TypeInto(d, 108, "180");
    d.SetItemSelection(300, 1);
    platform::testing::SaveScreenshot(&d, "3620");
    ClickOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  RunArchGenerator1(&main_);
  // An arch of 12 bars is an open chain, so it has 13 nodes.
  EXPECT_EQ(model::Model().NodeCount, 13);
  EXPECT_EQ(model::Model().BarCount, 12);
  EXPECT_EQ(model::Model().Bar(1).SectionA, 2);
  // The generator text records the input of the run, with list position 1 written as section 2.
  EXPECT_EQ(model::GeneratorText(), "1LUK:\r\nn=12 lx=8,000 ly=0,000 l=8,000 kat=0,000 beta=180,000 Przekroj=2");
  ExpectAnnounced();
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Enter is OK: a refused count says why and goes back to the last one; an
// accepted one generates at once, without leaving the box first.
TEST_F(GeneratorDialogsTest, EnterInABoxActsAsOk) {
  Drive<TDialogLuk1>([this](TDialogLuk1& d) {
    TypeInto(d, 103, "8");
    TypeInto(d, 108, "180");
    TypeInto(d, 116, "12");
    // Tab leaves the box and makes 12 its last accepted value, the one the refused 9999 has to
    // fall back to.
    QTest::keyClick(d.ItemAs<kernel::TEditV>(116)->LineEdit(), Qt::Key_Tab);
    TypeInto(d, 116, "9999");
    QTest::keyClick(d.ItemAs<kernel::TEditV>(116)->LineEdit(), Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(d.ItemText(116), "12");
    TypeInto(d, 116, "6");
    // The box still has the focus, so Enter itself must take over the 6 before generating.
    QTest::keyClick(d.ItemAs<kernel::TEditV>(116)->LineEdit(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());

  });
  RunArchGenerator1(&main_);
  EXPECT_EQ(model::Model().BarCount, 6);
  EXPECT_EQ(boxes_.Boxes().size(), 1u);
}

TEST_F(GeneratorDialogsTest, TextsFitInEveryGeneratorDialog) {
  auto check = [](const char* name) {
    // The check takes the base dialog type, so the same function fits all four dialog classes. It
    // leaves the dialog open; Drive then rejects it and nothing is generated.
    return [name](kernel::TResDialog& d) { kernel::testing::ExpectTextsFit(d, name); };
  };
  Drive<TDialogLuk1>(check("3620"));
  RunArchGenerator1(&main_);
  Drive<TDialogLuk2>(check("3630"));
  RunArchGenerator2(&main_);
  Drive<TDialogRama>(check("3640"));
  RunFrameGenerator(&main_);
  Drive<TDialogKrat>(check("3650"));
  RunTrussGenerator(&main_);
}

TEST_F(GeneratorDialogsTest, CancelLeavesModelAndRecordAlone) {
  // The dialog takes its starting values from this record, which is why 4 and 2,000 are expected
  // in it.
  model::SetGeneratorText("2LUK:\r\nn=4 lx=10,000 ly=0,000 l=10,000 f=2,000 kat=0,000 Przekroj=1");
  Drive<TDialogLuk2>([](TDialogLuk2& d) {
    EXPECT_EQ(d.ItemText(116), "4");
    EXPECT_EQ(d.ItemText(414), "2,000");
    TypeInto(d, 116, "6");
    QTest::mouseClick(d.Item(2), Qt::LeftButton);
  });
  RunArchGenerator2(&main_);
  EXPECT_EQ(model::Model().NodeCount, 0);
  EXPECT_EQ(model::GeneratorText(), "2LUK:\r\nn=4 lx=10,000 ly=0,000 l=10,000 f=2,000 kat=0,000 Przekroj=1");
  // Posted messages would arrive only now, so without this call the empty list would prove
  // nothing.
  QApplication::processEvents();
  EXPECT_TRUE(main_.Posted.empty());
}

TEST_F(GeneratorDialogsTest, ArchByChordRefusesAFlatRise) {
  Drive<TDialogLuk2>([this](TDialogLuk2& d) {
    TypeInto(d, 101, "10");
    EXPECT_EQ(d.ItemText(103), "10,000");
    TypeInto(d, 116, "4");
    TypeInto(d, 414, "0,0005");
    ClickOk(d);
    // The refusal must come before anything is built: the dialog stays open and the model has no
    // nodes yet.
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Niedopuszczalna wartość strzałki \"f\"");
    EXPECT_EQ(model::Model().NodeCount, 0);
    // A rise of 5 on a chord of 10 is a half circle. With 4 bars node 3 is the middle one and lies
    // at (5, 5).
    TypeInto(d, 414, "5");
    platform::testing::SaveScreenshot(&d, "3630");
    ClickOk(d);
  });
  RunArchGenerator2(&main_);
  ASSERT_EQ(model::Model().NodeCount, 5);
  EXPECT_NEAR(model::Model().Node(3).X, 5, 1e-9);
  EXPECT_NEAR(model::Model().Node(3).Y, 5, 1e-9);
  ExpectAnnounced();
}

TEST_F(GeneratorDialogsTest, FrameChecksItsListsAndSupports) {
  Drive<TDialogRama>([this](TDialogRama& d) {
    EXPECT_EQ(d.ItemText(101), "1,0");
    EXPECT_FALSE(d.Item(402)->isEnabled());
    ClickMark(d, 401);
    EXPECT_TRUE(d.Item(402)->isEnabled());
    // The support kinds exclude each other, so choosing 404 clears 402. This choice appears below
    // as RodzPod=2 and as a fixed support.
    ClickMark(d, 404);
    EXPECT_EQ(d.IsItemChecked(402), 0);
    // A count of 0 is not taken over: Values.nx keeps its earlier 1.
    TypeInto(d, 116, "0");
    EXPECT_EQ(d.Values.nx, 1);
    TypeInto(d, 116, "2");
    TypeInto(d, 117, "1");
    TypeInto(d, 101, "4  5");
    TypeInto(d, 102, "4");
    ClickOk(d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Zła specyfikacja wymiarów.");
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Generacja układu");
    TypeInto(d, 101, "6");
    platform::testing::SaveScreenshot(&d, "3640");
    ClickOk(d);
  });
  RunFrameGenerator(&main_);
  ASSERT_EQ(model::Model().NodeCount, 6);
  EXPECT_EQ(model::Model().BarCount, 5);
  // The single width 6 serves both bays, so the third column stands at 2 * 6 = 12. Three columns
  // and two beams make the 5 bars.
  EXPECT_DOUBLE_EQ(model::Model().Node(5).X, 12);
  ASSERT_TRUE(model::Model().Node(1).Support);
  EXPECT_EQ(model::Model().Node(1).Support->Kind, model::kSupportFixed);
  EXPECT_EQ(model::GeneratorText(), "RAMA:\r\nnx=2 ny=1 Przek1=1 Przek2=1 Podpory=1 RodzPod=2 B=6 H=4");
  ExpectAnnounced();
}

TEST_F(GeneratorDialogsTest, FrameCountsBoundEachOther) {
  Drive<TDialogRama>([](TDialogRama& d) {
    TypeInto(d, 117, "10");
    // Leaving the storey box renews the limit of the bay box, which is then read from its
    // validator.
    LeaveItem(d, 117);
    auto* nx = dynamic_cast<kernel::TRangeValidator*>(d.ItemAs<kernel::TEditV>(116)->Validator());
    ASSERT_NE(nx, nullptr);
    EXPECT_EQ(nx->Max(), FrameBayLimit(10));
  });
  RunFrameGenerator(&main_);
}

TEST_F(GeneratorDialogsTest, TrussTypesPicturesAndSizeChecks) {
  Drive<TDialogKrat>([this](TDialogKrat& d) {
    for (const QPixmap& picture : d.TypePictures) EXPECT_EQ(picture.size(), QSize(55, 26));
    ClickMark(d, 400);
    EXPECT_EQ(d.IsItemChecked(400), 1);
    // Type 9 does not allow option 400, so it is cleared and locked. Going back to another type
    // unlocks it but does not check it again.
    QTest::mouseClick(d.Item(559), Qt::LeftButton);  // type 9
    EXPECT_EQ(d.Values.Type, 9);
    EXPECT_EQ(d.IsItemChecked(400), 0);
    EXPECT_FALSE(d.Item(400)->isEnabled());
    QTest::mouseClick(d.Item(553), Qt::LeftButton);
    EXPECT_TRUE(d.Item(400)->isEnabled());
    EXPECT_EQ(d.IsItemChecked(400), 0);
    QTest::mouseClick(d.Item(555), Qt::LeftButton);
    EXPECT_EQ(d.Sketch->Type, 5);
    TypeInto(d, 507, "1");
    TypeInto(d, 509, "10");
    // The slope sets the second height: 1 + 10 * tan 45 = 11. Later the heights 2 and 2 over 12
    // give the angle 0.
    TypeInto(d, 104, "45");
    EXPECT_EQ(d.ItemText(508), "11,000");
    // 40 panels are beyond the bar table's bound of 39.
    TypeInto(d, 116, "40");
    // Moving the focus away makes the box validate its 40, and the refusal shows up as a message
    // box.
    d.ItemAs<kernel::TEditV>(509)->LineEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Walidator");
    // 39 passes the box but not the size estimate of type 5.
    TypeInto(d, 116, "39");
    ClickOk(d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[1].text, "Za dużo prętów.");
    TypeInto(d, 116, "4");
    TypeInto(d, 507, "2");
    TypeInto(d, 508, "2");
    TypeInto(d, 509, "12");
    EXPECT_EQ(d.ItemText(104), "0,0");
    d.SetItemSelection(303, 1);
    platform::testing::SaveScreenshot(&d, "3650");
    ClickOk(d);
  });
  RunTrussGenerator(&main_);
  // Four panels have 5 nodes along each chord, 10 in all, and the 17 bars equal 2 * 10 - 3.
  EXPECT_EQ(model::Model().NodeCount, 10);
  ASSERT_EQ(model::Model().BarCount, 17);
  EXPECT_EQ(model::Model().Bar(17).SectionA, 2);
  // The joints follow the bars: no node of a hinged truss is reached by a rigid end.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(model::Model().Node(n).Joint, 1) << n;
  ExpectAnnounced();
}

TEST_F(GeneratorDialogsTest, AHundredBarArchIsRegeneratedFromItsOwnRecord) {
  Arch1Params p;
  p.n = 100;
  p.X = p.R = 20;
  // The run leaves a record of its own input, and the dialog below starts from it with 100 bars.
  p.Beta = 180;
  GenerateArch1(p);
  model::TObcPretaRec load;
  load.Ao = load.Bo = 0.2;
  model::Model().Bar(50).Loads.push_back(load);
  Schematic().LastCurrentBar = 37;
  Drive<TDialogLuk1>([](TDialogLuk1& d) {
    EXPECT_EQ(d.ItemText(116), "100");
    // With the focus in the count box, OK makes it lose the focus and check its value. The box
    // must accept the 100 that came from the record.
    d.Item(116)->setFocus();
    ClickOk(d);
    EXPECT_FALSE(d.isVisible());
  });
  RunArchGenerator1(&main_);
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(model::Model().BarCount, 100);
  // The load on bar 50 survives the new run, while the remembered current bar goes from 37 back to
  // 1.
  EXPECT_EQ(model::Model().Bar(50).Loads.size(), 1u);
  EXPECT_EQ(Schematic().LastCurrentBar, 1);
  ExpectAnnounced();
}

}  // namespace
}  // namespace framecalc::geometry
