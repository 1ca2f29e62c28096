// The start of a design program and printview's binding.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <tuple>
#include <vector>

#include "designshell/ui/printview_binding.h"
#include "designshell/ui/shell_start.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace designshell {
namespace {

using framecalc::kernel::testing::MessageBoxRecorder;

TEST(ShellStart, ArgumentsVersionsAndTheirBoxes) {
  platform::testing::TempDir folder;  // no framecalc, no steeldes beside the program
  const std::string dir = folder.Path().string() + "/";
  struct Case {
    std::vector<std::string> Args;
    bool Run;
    int ExitCode;
    const char* Box;
  };
  const Case cases[] = {
      {{}, false, 0, "Program nie może być uruchamiany samdzielnie."},
      {{"7"}, false, 0, "Program nie może być uruchamiany samdzielnie."},
      {{"0", "0"}, true, 0, nullptr},
      {{"7", "abc"}, false, 1, "'abc' nie jest liczbą z zakresu 0..4294967295."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Args));
    MessageBoxRecorder boxes;
    const TShellStart start = CheckShellStart(dir, c.Args);
    EXPECT_EQ(start.Run, c.Run);
    EXPECT_EQ(start.ExitCode, c.ExitCode);
    EXPECT_EQ(start.Versions.Framecalc, 0x0A00);
    EXPECT_EQ(start.Versions.Steeldes, 0x0400);
    EXPECT_EQ(start.Versions.Own, framecalc::kernel::kProgramVersionWord);
    if (c.Box == nullptr) {
      EXPECT_TRUE(boxes.Boxes().empty());
      EXPECT_EQ(start.Arguments.InstanceNumber, 0u);
      EXPECT_EQ(start.Arguments.HostWindow, 0u);
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.Box);
    EXPECT_EQ(boxes.Boxes()[0].flags & framecalc::kernel::kMbIconMask, framecalc::kernel::kMbIconError);
  }
}

int renders = 0;
void CountingRender(std::uint16_t, std::uint8_t, std::int32_t, std::string& rtf) {
  ++renders;
  rtf = "{\\rtf1 x\\par}";
}

TEST(PrintviewBinding, BoundWithAllEntriesOrNotAtAll) {
  MessageBoxRecorder boxes;
  TPrintviewBinding binding;
  ASSERT_TRUE(binding.Bind(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
  EXPECT_TRUE(binding.Bound());
  QWidget owner;
  renders = 0;
  EXPECT_TRUE(binding.Preview(&owner, 0, 0, 0, 0, &CountingRender));
  EXPECT_GT(renders, 0);
  binding.Close();

  // A library with one entry of the four, one with the three of old but not
  // the one with a context, and no library at all: never called, and the
  // preview says which file is missing, in either form.
  for (const std::string& folder :
       {platform::testing::TestPath("PARTIAL_PRINTVIEW") + "/", platform::testing::TestPath("OLD_PRINTVIEW") + "/",
        std::string("/nonexistent-folder/")}) {
    SCOPED_TRACE(folder);
    boxes.Boxes().clear();
    EXPECT_FALSE(binding.Bind(folder));
    EXPECT_FALSE(binding.Bound());
    EXPECT_EQ(binding.LibraryPath(), folder + "libprintview.so");
    binding.Refresh();  // nothing to call
    EXPECT_FALSE(binding.Preview(&owner, 0, 1, 0, 0, &CountingRender));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Brak zbioru: " + folder + "libprintview.so");
    int asked = 0;
    EXPECT_FALSE(binding.Preview(&owner, 0, 1, 0, 0, [&asked](std::uint16_t, std::uint8_t, std::int32_t, std::string&) {
      ++asked;
    }));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "Brak zbioru: " + folder + "libprintview.so");
  }
}

// What a dialog hands the preview: its own state, read on every render.
struct TPreviewedState {
  std::string Text = "{\\rtf1 pierwszy\\par}";
  std::vector<std::tuple<int, int, int>> Calls;  // zoom, short form, language
};

TPrintviewBinding::TPreviewRender RenderOf(TPreviewedState& state, std::shared_ptr<int> token) {
  return [&state, token](std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
    state.Calls.emplace_back(zoom, shortForm, language);
    rtf = state.Text;
  };
}

QDialog* OpenPreview(QWidget& owner) { return owner.findChild<QDialog*>("Podglad"); }
QString ShownText(QDialog* preview) { return preview->findChild<QTextBrowser*>("Tekst")->toPlainText(); }
using Call = std::tuple<int, int, int>;

TEST(PrintviewBinding, PreviewNotModalAsksTheCallersRenderUntilClosed) {
  TPrintviewBinding binding;
  ASSERT_TRUE(binding.Bind(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
  QWidget owner;
  TPreviewedState state;
  auto token = std::make_shared<int>(0);
  ASSERT_TRUE(binding.Preview(&owner, 0, 0, 1, 2, RenderOf(state, token)));
  QDialog* preview = OpenPreview(owner);
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(state.Calls, std::vector<Call>({{100, 0, 2}}));
  EXPECT_TRUE(ShownText(preview).contains("pierwszy"));

  // The preview's own zoom, and a refresh after the state changed.
  preview->findChild<QComboBox*>("Skala")->setCurrentIndex(2);
  state.Text = "{\\rtf1 drugi\\par}";
  binding.Refresh();
  EXPECT_EQ(state.Calls, std::vector<Call>({{100, 0, 2}, {75, 0, 2}, {75, 0, 2}}));
  EXPECT_TRUE(ShownText(preview).contains("drugi"));

  // Asked again while open: the open preview is raised and reaches the
  // latest render; the first one is let go.
  TPreviewedState second;
  second.Text = "{\\rtf1 trzeci\\par}";
  ASSERT_TRUE(binding.Preview(&owner, 0, 0, 1, 2, RenderOf(second, token)));
  EXPECT_EQ(OpenPreview(owner), preview);
  EXPECT_EQ(token.use_count(), 2);
  binding.Refresh();
  EXPECT_EQ(second.Calls, std::vector<Call>({{75, 0, 2}}));
  EXPECT_TRUE(ShownText(preview).contains("trzeci"));

  binding.Close();
  EXPECT_EQ(OpenPreview(owner), nullptr);
  EXPECT_EQ(token.use_count(), 1);
  binding.Refresh();  // nothing open: nothing asked
  EXPECT_EQ(second.Calls.size(), 1u);
}

TEST(PrintviewBinding, ModalPreviewAsksTheCallersRenderForTheCall) {
  TPrintviewBinding binding;
  ASSERT_TRUE(binding.Bind(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
  QWidget owner;
  TPreviewedState state;
  auto token = std::make_shared<int>(0);
  QString shown;
  QTimer::singleShot(0, [&] {
    QDialog* preview = OpenPreview(owner);
    if (preview == nullptr) return;
    preview->findChild<QCheckBox*>("Skrocony")->setChecked(true);
    preview->findChild<QComboBox*>("Skala")->setCurrentIndex(3);
    shown = ShownText(preview);
    preview->accept();
  });
  ASSERT_TRUE(binding.Preview(&owner, 0, 1, 1, 4, RenderOf(state, token)));
  EXPECT_EQ(state.Calls, std::vector<Call>({{100, 0, 4}, {100, 1, 4}, {50, 1, 4}}));
  EXPECT_TRUE(shown.contains("pierwszy"));
  EXPECT_EQ(OpenPreview(owner), nullptr);
  EXPECT_EQ(token.use_count(), 1);  // the call is over: the render is let go
}

}  // namespace
}  // namespace designshell

namespace designshell {
namespace {

// A hint is shown for the shell's long pause; a widget that sets its own
// duration, or has no hint, is left to Qt.
TEST(ShellStart, HintsStayUpForTheLongPause) {
  QWidget plain, own, none;
  plain.setToolTip("a");
  own.setToolTip("b");
  own.setToolTipDuration(1000);
  QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(10, 10));
  EXPECT_TRUE(ShowLongHint(&plain, &event));
  EXPECT_FALSE(ShowLongHint(&own, &event));
  EXPECT_FALSE(ShowLongHint(&none, &event));
  QEvent other(QEvent::Show);
  EXPECT_FALSE(ShowLongHint(&plain, &other));
  EXPECT_EQ(kHintHidePause, 600000);
}

}  // namespace
}  // namespace designshell
