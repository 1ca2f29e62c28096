// A section edit over a framecalc that stops answering: the design dialog
// over a fake link, the sections poked and nothing read back.
#include <gtest/gtest.h>

#include <QApplication>

#include "concdes/dialog/panels/ui/design_dialog.h"
#include "concdes/dialog/ui/dialog_zelbet.h"
#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "rcdesign/link/testing/concrete_bar_task.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// The bar's number in the host: the items are served under it and the command text below names it,
// while the run's own task tables hold the same member as bar 1.
constexpr int kBar = 12;

// Counts the requests to end instead of acting on them, so the test process lives on and can check
// the count.
class TNoEnd final : public rc::ZelbetRunHost {
 public:
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

TEST(SectionEditOverLink, AWithheldReadBackEndsTheProgram) {
  rcdesign::testing::ConcreteBarTask task(fs::kRodzajBeton, true);
  ASSERT_TRUE(task.Ok);
  rc::ZelbetState state;
  state.OwnVersion = 0x0A09;
  state.Context.Materials = rc::RcMaterialsOfLibrary();
  designshell::testing::TFakeFramecalcLink link;
  for (const char* item : {"Pret32", "Pret32_char", "Pret32_dlug"}) link.Serve(kBar, item, task.BarData);
  link.Serve(kBar, "PrzekrojePreta", task.Sections);
  link.Serve(kBar, "PNDlugoscWyb", task.Buckling);
  designshell::testing::TRecordingHostWindow window;
  TNoEnd host;
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  rc::ZelbetRun run(state, link, window, host);
  ZelbetDesignDialog dialog;
  run.SetDesignDialog(&dialog);
  bool ran = false;
  // Runs inside ZelbetDdeServerCallback below, so it has to be set before that call. A failed
  // ASSERT leaves only this lambda, not the test; ran is set first and so shows only that the
  // dialog was reached.
  dialog.Script = [&](TDialogZelbet& d) {
    ran = true;
    fs::TPrzekroj* section = fs::SectionTable().Get(run.Task().Bar(1).SectionA);
    ASSERT_NE(section, nullptr);
    const double h = section->Profiles.front()->Fh;
    // Withheld only now: the run has already read the sections to open the dialog, so the silence
    // meets the read after the edit and not the first load.
    link.Withhold(kBar, "PrzekrojePreta");
    // Takes the place of the profile's own dialog: true accepts the new height.
    d.Choices.EditProfile = [](fs::TProfil& profile) {
      profile.Fh = 700;
      return true;
    };
    static_cast<void>(h);
    d.EditSection();
    // Told, and ended: the two programs would hold different sections.
    EXPECT_EQ(host.Ends, 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Błąd DDE: framecalc nie przekazał danych pręta nr:   12");
    EXPECT_TRUE(run.SectionsLost());
    EXPECT_FALSE(d.isVisible());
  };
  EXPECT_TRUE(run.ZelbetDdeServerCallback("Wymiaruj 12 -1 1 2,250 5243 5243 Hala"));
  EXPECT_TRUE(ran);
  // The design went back on closing, as usual.
  ASSERT_FALSE(link.Pokes().empty());
  EXPECT_EQ(link.Pokes().back().Item, "Zelbet");
}

}  // namespace
}  // namespace concdes
