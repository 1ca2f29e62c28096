/*
 * Checks the previews of task files and of structure templates, together with the file dialogs
 * that show them. The task tests write small files from the global model, then build another frame
 * there as the open task, which previewing must leave as it is. The template tests fill the global
 * template tables, paint a preview and send clicks to it, with a fake host holding the selection.
 * The model, the tables and the last previewed path are shared state, so the fixtures reset what
 * they use before each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/ui/task_preview.h"
#include "framecalc/model/ui/template_preview.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace framecalc::model {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Everything the open task shows a design program or writes to its file.
std::vector<std::uint8_t> OpenTaskBytes() {
  // The result joins the packed block of each bar, then of each node, then the encoded file text,
  // so comparing two snapshots shows a change in any of them.
  std::vector<std::uint8_t> all;
  std::vector<std::uint8_t> buffer(65535);
  for (int i = 1; i <= Model().BarCount; ++i) {
    // Cleared before each packing, because the whole buffer is kept and bytes from a longer
    // earlier block would otherwise remain behind this one.
    std::fill(buffer.begin(), buffer.end(), 0);
    EXPECT_TRUE(PackBarData(i, buffer));
    all.insert(all.end(), buffer.begin(), buffer.end());
  }
  for (int i = 1; i <= Model().NodeCount; ++i) {
    std::fill(buffer.begin(), buffer.end(), 0);
    EXPECT_TRUE(PackNodeData(i, buffer));
    all.insert(all.end(), buffer.begin(), buffer.end());
  }
  const std::string text = EncodeTaskFile();
  all.insert(all.end(), text.begin(), text.end());
  return all;
}

class TaskPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geometry::testing::ResetDrawingState();
    ResetTaskState();
    // The last path outlives a preview object; left over, it could make a file look like a repaint
    // instead of a new one.
    LastPreviewedPath().clear();
    kernel::Program().ProgramVersion = kernel::kProgramVersionWord;
    // The files previewed: a portal frame at two versions, and a broken one.
    testing::FrameNode(0, 0);
    testing::FrameNode(0, 3);
    testing::FrameNode(8, 3);
    testing::FrameNode(8, 0);
    testing::FrameBar(1, 2, kReleaseRigidRigid);
    testing::FrameBar(2, 3, kReleaseHingeHinge);
    testing::FrameBar(3, 4, kReleaseRigidRigid);
    testing::FrameSupport(1, kSupportFixed);
    testing::FrameSupport(4, kSupportPin);
    // Called once all bars are in and before encoding, so that the files hold the joints of the
    // finished frame.
    UpdateNodeJoints();
    TaskState().Metryka.Position = "Rama portalowa";
    TaskState().Metryka.CreationDate = "17.12.2026";
    const std::string valid = EncodeTaskFile(Model(), TaskState(), 1.5, "", kernel::kProgramVersionWord);
    WriteBytes(dir_.Path() / "rama.kvt", valid);
    // The same frame and the same 1.5, but written for version 250; the zoom test expects 1.0 from
    // this one.
    WriteBytes(dir_.Path() / "stara.kvt", EncodeTaskFile(Model(), TaskState(), 1.5, "", 250));
    // A letter in the first node's coordinates.
    std::string broken = valid;
    // Steps to the end of the line with nw=, then over the next line, and puts the letter in place
    // of the digit before the first decimal point after it.
    std::size_t at = broken.find("nw=");
    at = broken.find('\n', at);
    at = broken.find('\n', at + 1);
    at = broken.find('.', at + 1);
    broken[at - 1] = 'x';
    WriteBytes(dir_.Path() / "zla.kvt", broken);
    // The model is emptied for a file of a single node, which has no extent to fit. The files must
    // be written before the fixture frame is built, since they are encoded from the same global
    // model.
    ResetModel();
    testing::FrameNode(5, 5);
    WriteBytes(dir_.Path() / "wezel.kvt", EncodeTaskFile(Model(), TaskState(), 1.0, "", kernel::kProgramVersionWord));
    // The open task: the fixture frame with its loads.
    geometry::testing::BuildFixtureFrame();
  }
  std::string File(const char* name) const { return (dir_.Path() / name).string(); }
  platform::testing::TempDir dir_;
};

TEST_F(TaskPreviewTest, PreviewingNeverTouchesTheOpenTask) {
  const std::vector<std::uint8_t> before = OpenTaskBytes();
  TRysUkladu preview(nullptr);
  preview.resize(240, 200);
  preview.show();
  QImage image(240, 200, QImage::Format_RGB32);
  // brak.kvt is never written, so it stands for a missing file.
  for (const char* name : {"rama.kvt", "stara.kvt", "zla.kvt", "brak.kvt"}) {
    platform::QtDc dc(image);
    preview.PreviewTask(dc, File(name));
    EXPECT_EQ(OpenTaskBytes(), before) << name;
    // Only the broken file ends its preview with an error.
    EXPECT_EQ(preview.LastError().empty(), std::string(name) != "zla.kvt") << name;
  }
}

TEST_F(TaskPreviewTest, ZoomComesFromTheFileAndTheFitOnlyForANewFile) {
  TRysUkladu preview(nullptr);
  preview.resize(240, 200);
  preview.show();
  QImage image(240, 200, QImage::Format_RGB32);
  platform::QtDc dc(image);
  preview.PreviewTask(dc, File("rama.kvt"));
  EXPECT_DOUBLE_EQ(preview.Zoom, 1.5);
  EXPECT_NEAR(preview.ReqLeft, -1.6, 1e-9);  // margin 0.2 of 8
  EXPECT_NEAR(preview.ReqRight, 9.6, 1e-9);
  // Zooming inside the preview survives a repaint of the same file.
  preview.SetWorldWindow(0, 4, 4, 0, 0);
  preview.PreviewTask(dc, File("rama.kvt"));
  EXPECT_DOUBLE_EQ(preview.ReqRight, 4);
  // A different path is a new file, so the window of 0 to 4 is dropped and the extent fitted
  // again, with zoom 1.0 in place of 1.5.
  preview.PreviewTask(dc, File("stara.kvt"));
  EXPECT_DOUBLE_EQ(preview.Zoom, 1.0);
  EXPECT_NEAR(preview.ReqRight, 9.6, 1e-9);
  // One node: the limits refuse its extent and the last window stays.
  preview.PreviewTask(dc, File("wezel.kvt"));
  EXPECT_NEAR(preview.ReqRight, 9.6, 1e-9);
  const TaskPreviewData data = ReadTaskPreview(File("rama.kvt"));
  ASSERT_TRUE(data.Readable);
  EXPECT_EQ(data.Metryka.Position, "Rama portalowa");
  EXPECT_EQ(data.Tables->NodeCount, 4);
  // Node 2 joins a rigid end of bar 1 and a hinged end of bar 2, which leaves its Joint at 0.
  EXPECT_EQ(data.Tables->Node(2).Joint, 0);
  EXPECT_NE(data.Metryka.TimeStamp, 0u);
}

TEST_F(TaskPreviewTest, OpenDialogShowsTheStructure) {
  // Puts the task preview into dialogs created from here on; the last line takes it out again so
  // that other tests get dialogs without it.
  InstallTaskPreview();
  const std::filesystem::path project = dir_.Path() / "Projekty" / "Hala";
  std::filesystem::create_directories(project);
  std::filesystem::copy_file(File("rama.kvt"), project / "rama.kvt");
  // The path names an existing file, so the dialog previews it at once, without a pick in the
  // list.
  std::string path = (dir_.Path() / "Projekty").string() + "/Hala/rama.kvt";
  kernel::TFileDialogPrj dialog(nullptr, 32512, path);
  dialog.show();
  QApplication::processEvents();
  auto* preview = qobject_cast<TRysUkladu*>(dialog.Preview());
  ASSERT_NE(preview, nullptr);
  preview->RepaintNow();
  EXPECT_EQ(dialog.ItemText(203), "Rama portalowa") << dialog.PreviewPath();
  platform::testing::SaveScreenshot(&dialog, "open_dialog_preview");
  kernel::SetTaskPreviewFactory(nullptr);
}

// A file picked in the list carries its extension: the Open dialog on the
// example project and the template dialog on the shipped templates show the
// picked file's structure and record.
TEST_F(TaskPreviewTest, PickedExampleAndTemplateArePreviewedAndTextsFit) {
  InstallTaskPreview();
  struct Case {
    int Template;
    std::string Path;
    const char* File;
    std::vector<std::pair<int, std::string>> Texts;
  };
  const std::string source = platform::testing::SourceDir();
  // Each case holds the dialog template, the folder with its mask, the file to pick and the texts
  // expected in the dialog's items by id.
  const std::vector<Case> cases{
      {32522, source + "/examples/Przykłady/*.kvt", "rama_portalowa.kvt",
       {{301, "17.12.2024 10:00"},
        {203, "Hala magazynowa, rama pośrednia"},
        {204, "Rama portalowa o rozpiętości 12 m,\nsłupy HEB 200, rygle IPE 300."}}},
      {32518, source + "/data/Szablony/*.rsz", "RamaPortalowa.rsz",
       {{204, "Rama portalowa jednonawowa o słupach utwierdzonych.\nL - rozpiętość ramy, H - wysokość słupów."}}},
  };
  for (const Case& c : cases) {
    std::string path = c.Path;
    kernel::TFileDialogPrj dialog(nullptr, c.Template, path);
    dialog.show();
    QApplication::processEvents();
    const std::vector<std::string> files = dialog.ItemStrings(102);
    const auto at = std::find(files.begin(), files.end(), c.File);
    ASSERT_NE(at, files.end()) << c.File;
    dialog.SetItemSelection(102, static_cast<int>(at - files.begin()));
    // Selecting from code is followed by the list's change notice sent by hand, as a pick by the
    // user would cause it.
    dialog.ItemCommand(102, kernel::kLbnSelChange);
    auto* preview = qobject_cast<TRysUkladu*>(dialog.Preview());
    ASSERT_NE(preview, nullptr);
    preview->RepaintNow();
    EXPECT_EQ(preview->LastError(), "") << c.File;
    for (const auto& [id, text] : c.Texts) EXPECT_EQ(dialog.ItemText(id), text) << c.File << " " << id;
    if (c.Template == 32522) {
      EXPECT_NE(dialog.ItemText(302), "");
    }
    // Something besides the white ground was drawn.
    const QImage shot = preview->grab().toImage();
    bool drawn = false;
    // The pixel at (2, 2) stands for the ground; the two outer columns on each side are left out,
    // and both loops stop at the first pixel that differs.
    for (int y = 0; y < shot.height() && !drawn; ++y)
      for (int x = 2; x < shot.width() - 2 && !drawn; ++x) drawn = shot.pixelColor(x, y) != shot.pixelColor(2, 2);
    EXPECT_TRUE(drawn) << c.File;
    kernel::testing::ExpectTextsFit(dialog, "preview_" + std::to_string(c.Template));
  }
  kernel::SetTaskPreviewFactory(nullptr);
}

TEST(PreviewCreationDateTest, TheStoredDateIsShownInTheKernelsFormat) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-03-01 12:00", "01.03.2024 12:00"},
      {"17.12.2024 10:45", "17.12.2024 10:45"},
      {"1.2.2025", "01.02.2025"},
      {"2024-03-01", "01.03.2024"},
      {"2024-03-01 00:00", "01.03.2024"},  // midnight shows no time, as file dates do
      {"", ""},
      {"wczoraj", "wczoraj"},             // no date: as it stands
      {"31.02.2024 10:00", "31.02.2024 10:00"},
      {"2024-03-01 12:00 x", "2024-03-01 12:00 x"},
  };
  // Single digits are padded, 1.2.2025 becoming 01.02.2025; 31 February and text after the time do
  // not count as a date and are returned unchanged.
  for (const auto& [stored, shown] : cases) EXPECT_EQ(PreviewCreationDate(stored), shown) << stored;
}

TEST(PreviewFilePathTest, AddsTheExtensionOnlyToANameWithout) {
  EXPECT_EQ(PreviewFilePath("/p/Hala/rama", ".kvt"), "/p/Hala/rama.kvt");
  EXPECT_EQ(PreviewFilePath("/p/Hala/rama.kvt", ".kvt"), "/p/Hala/rama.kvt");
  EXPECT_EQ(PreviewFilePath("/p/Hala/RAMA.KVT", ".kvt"), "/p/Hala/RAMA.KVT");
  // The check ignores case, and a foreign extension counts as part of the name, so rama.kvs gets
  // .kvt added.
  EXPECT_EQ(PreviewFilePath("/p/Hala/rama.kvs", ".kvt"), "/p/Hala/rama.kvs.kvt");
}

// The generator dialog as the template preview sees it.
class FakeTemplateHost : public TemplatePreviewHost {
 public:
  bool ShowNodes() const override { return true; }
  bool ShowSectionNumbers() const override { return true; }
  bool DimensionSelected(int i) const override { return selected[static_cast<std::size_t>(i)]; }
  void SelectDimension(int i, bool s) override { selected[static_cast<std::size_t>(i)] = s; }
  void DeselectAllDimensions() override { selected.fill(false); }
  void DimensionsChanged() override { ++changes; }
  std::array<bool, 8> selected{};
  // Counts the calls of DimensionsChanged, so a test can tell a click that hit a label from one
  // that missed.
  int changes = 0;
};

class TemplatePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    geometry::testing::ResetDrawingState();
    ResetTemplateTables();
    sections::testing::AddSteelPlateSection(300, 150);
    sections::testing::AddSteelPlateSection(200, 100);
    TTemplateTables& t = TemplateTables();
    t.AllocateTables();
    const std::vector<std::pair<double, double>> nodes{{0, 0}, {0, 4}, {10, 4}, {10, 0}, {10.05, 0}};
    for (const auto& [x, y] : nodes) {
      TWezelRec& n = t.Node(++t.TemplateNodeCount);
      n.X = x;
      n.Y = y;
    }
    auto bar = [&](int a, int b, int release, int sa, int sb) {
      TPretRec& r = t.Bar(++t.TemplateBarCount);
      r.NodeA = a;
      r.NodeB = b;
      r.Release = release;
      r.SectionA = sa;
      r.SectionB = sb;
    };
    bar(1, 2, kReleaseRigidRigid, 1, 1);
    bar(2, 3, kReleaseHingeHinge, 1, 2);
    bar(3, 4, kReleaseRigidRigid, 1, 1);
    bar(4, 5, kReleaseRigidRigid, 1, 1);  // 0.05 long: left out
    t.Node(1).Support = std::make_shared<TPodporaRec>();
    t.Node(1).Support->Kind = kSupportFixed;
    t.Node(5).Support = std::make_shared<TPodporaRec>();
    t.TemplateDimensions = {{'X', 1, 4, 1, 2, "L", "1,20", 10, 0, 0}, {'Y', 1, 2, 4, 0, "H", "1,10", 4, 0, 0}};
    // The formulas give back the coordinates above: with L = 10, L+0,05 is 10.05 for node 5.
    t.TemplateFormulas = {{1, "0", "0"}, {2, "0", "H"}, {3, "L", "H"}, {4, "L", "0"}, {5, "L+0,05", "0"}};
    UpdateTemplateJoints();
  }
};

TEST_F(TemplatePreviewTest, ShortBarsAndTheirNodesAreLeftOut) {
  EXPECT_TRUE(TemplateNodeHasBar(4));
  EXPECT_FALSE(TemplateNodeHasBar(5));
  // Node 5 lies within 0.0999 of node 4, whose formula comes first.
  EXPECT_EQ(TemplateSupportNode(5), 4);
  EXPECT_EQ(TemplateSupportNode(4), 4);
  FakeTemplateHost host;
  TRysWzor w(nullptr, &host);
  w.resize(400, 300);
  w.show();
  const QImage& img = w.BackBuffer();
  // World to pixels: x grows from WorldLeft, y is counted down from WorldTop. With the offsets,
  // the pixel compared lies 20 right of node 5 and 8 + 30 = 38 above it, and it must show the
  // ground colour.
  const QPoint n5(static_cast<int>(std::lround((10.05 - w.WorldLeft) * w.ScaleX)),
                  static_cast<int>(std::lround((w.WorldTop - 0) * w.ScaleY)) - 8);
  EXPECT_EQ(img.pixelColor(n5 + QPoint(20, -30)), img.pixelColor(2, 2));
  platform::testing::SaveScreenshot(&w, "template_preview");
}

TEST_F(TemplatePreviewTest, ClickOnANameSelectsItAndShiftAddsIt) {
  FakeTemplateHost host;
  TRysWzor w(nullptr, &host);
  w.resize(400, 300);
  w.show();
  w.RepaintNow();
  const auto& dims = TemplateTables().TemplateDimensions;
  // The label positions are read only after the repaint, since drawing the names is what places
  // them.
  const QPoint l(dims[0].LabelX, dims[0].LabelY), h(dims[1].LabelX, dims[1].LabelY);
  // Offset 0: the line runs through the reference node, the label at h / 4 below its y.
  host.selected[1] = true;
  // A plain click on an unselected name drops the other selection; on the selected name it clears
  // it.
  w.LButtonDown(l, {});
  EXPECT_TRUE(host.selected[0]);
  EXPECT_FALSE(host.selected[1]);
  w.LButtonDown(l, {});
  EXPECT_FALSE(host.selected[0]);
  w.LButtonDown(l, {});
  w.LButtonDown(h, Qt::ShiftModifier);
  EXPECT_TRUE(host.selected[0]);
  EXPECT_TRUE(host.selected[1]);
  // Four clicks hit a label and each gives one notice, even the first, which changes two
  // dimensions. The click in the corner hits none.
  EXPECT_EQ(host.changes, 4);
  w.LButtonDown(QPoint(1, 1), {});
  EXPECT_EQ(host.changes, 4);
  // The blink alternates the colour and its complement.
  const platform::Color c = w.BlinkColour;
  w.Blink();
  EXPECT_EQ(w.BlinkColour, c ^ 0xFFFFFFu);
  w.Blink();
  EXPECT_EQ(w.BlinkColour, c);
}

TEST_F(TemplatePreviewTest, OneTemplateNodeIsNotFitted) {
  TemplateTables().TemplateNodeCount = 1;
  TemplateTables().TemplateBarCount = 0;
  FakeTemplateHost host;
  TRysWzor w(nullptr, &host);
  w.resize(300, 300);
  w.show();
  EXPECT_DOUBLE_EQ(w.WorldTop, 10);  // the default window stays
  w.Command(kernel::kCmZoomFit);
  EXPECT_DOUBLE_EQ(w.WorldTop, 10);
}

// The marked node shows where the template meets a structure already there:
// with no structure it is neither drawn nor moved.
TEST_F(TemplatePreviewTest, TheMarkedNodeIsShownAndMovedOnlyBesideAStructure) {
  const platform::Color marked = kernel::ColorRGB(kernel::Parametry2D().KolorWyroznione);
  // The red part is in the lowest byte and blue in the third, so the parts are taken out in that
  // order for QColor.
  const QColor markedColour(marked & 0xFF, (marked >> 8) & 0xFF, (marked >> 16) & 0xFF);
  for (const bool structure : {false, true}) {
    ResetModel();
    if (structure) {
      ASSERT_EQ(AddNode(TWezelRec{}), 1);
    }
    FakeTemplateHost host;
    TRysWzor w(nullptr, &host);
    w.resize(400, 300);
    w.show();
    w.RepaintNow();
    const QPoint node1(static_cast<int>(std::lround((0 - w.WorldLeft) * w.ScaleX)),
                       static_cast<int>(std::lround((w.WorldTop - 0) * w.ScaleY)));
    EXPECT_EQ(w.BackBuffer().pixelColor(node1 + QPoint(1, 1)) == markedColour, structure) << structure;
    const QPoint node3(static_cast<int>(std::lround((10 - w.WorldLeft) * w.ScaleX)),
                       static_cast<int>(std::lround((w.WorldTop - 4) * w.ScaleY)));
    w.RButtonDown(node3, {});
    // The mark starts on node 1; the right click on node 3 moves it only in the second pass.
    EXPECT_EQ(w.MarkedNode, structure ? 3 : 1) << structure;
  }
  ResetModel();
}

}  // namespace
}  // namespace framecalc::model
