// framecalc and the real loadcat together: a bar load linked to a schedule
// load follows the schedule after it is saved.
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/testing/frame_builder.h"
#include "loadcat/schedule/schedule.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"

namespace loadcat {
namespace {

namespace fa = framecalc::app;
namespace fm = framecalc::model;

class MessageSink : public platform::WithWindowMessages<QObject> {
 public:
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t, std::intptr_t lParam) override {
    if (message == platform::kMsgModelChanged) flags.push_back(lParam);
    return 0;
  }
  std::vector<std::intptr_t> flags;
};

// Picks the load in row `row` of the schedule window Pobierz shows, as a
// user would: the row, then "Wybierz".
void PickRow(int row) {
  QTimer::singleShot(20, [row] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w->objectName() != QStringLiteral("frmZestawienie")) return PickRow(row);
    w->findChild<QTableWidget*>(QStringLiteral("grdObciazenia"))->setCurrentCell(row, 0);
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Wybierz")) b->click();
  });
}

TEST(ScheduleLink, ALinkedBarLoadFollowsTheSavedSchedule) {
  platform::testing::TempDir projects;
  framecalc::kernel::Parametry2D().FolderProjektow = projects.Path().string() + "/";
  framecalc::kernel::Parametry2D().BiezacyProjekt = "Hala";
  const std::string text = fa::ScheduleText(fa::CurrentProjectFolder());

  // The user enters two loads and saves.
  std::int64_t roof = 0;
  {
    auto s = Schedule::OpenForEdit(text);
    const auto g = s->AddGroup("Stałe", kKindGiven, 1);
    const auto first = s->AddGivenLoad(g);
    roof = s->AddGivenLoad(g);
    Obciazenie o = *s->Load(first);
    o.Qk = 3;
    o.Jednostka_ID = 6;
    s->UpdateLoad(o);
    o = *s->Load(roof);
    o.Opis = "Dach";
    o.Qk = 10;
    o.Jednostka_ID = 6;
    s->UpdateLoad(o);
    ASSERT_TRUE(s->Save());
  }

  ASSERT_TRUE(fa::LoadLoadcat(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
  // The bar load dialog links the second one.
  using namespace fm::testing;
  const int bar = FrameBar(FrameNode(0, 0), FrameNode(4, 0), fm::kReleaseRigidRigid);
  fm::TObcPretaRec& load = FrameLoad(bar, fm::kLoadForce, 2, 0, 0, 0, 0, 'A');
  fm::TZestaw record;
  PickRow(1);
  ASSERT_EQ(fa::BibliotekaObc().Pobierz(text, 6, -1, record), 1);
  EXPECT_EQ(record.Id(0), roof);
  load.ScheduleEntry = record;
  framecalc::analysis::RecalcLinkedLoad(load);
  EXPECT_EQ(load.P1, 10);

  // The schedule changes and is saved: the link follows.
  {
    auto s = Schedule::OpenForEdit(text);
    Obciazenie o = *s->Load(roof);
    o.Qk = 12.5;
    s->UpdateLoad(o);
    ASSERT_TRUE(s->Save());
  }
  MessageSink main;
  EXPECT_TRUE(fa::OnScheduleSaved(&main));
  QCoreApplication::processEvents();
  EXPECT_EQ(load.P1, 12.5);
  EXPECT_EQ(main.flags, std::vector<std::intptr_t>{framecalc::kernel::kChangeLoads});
  fa::FreeLoadcat();
}

}  // namespace
}  // namespace loadcat
