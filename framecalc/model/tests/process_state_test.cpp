/*
 * Gives one piece of process-wide state a foreign value in each library under the model and in the
 * model itself, then checks that a single ResetAll call undoes them all. The order matters: dirty
 * values first, then the reset, then the comparisons. State added to the test needs a line both
 * before and after the reset.
 */
#include "framecalc/model/testing/process_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "platform/core/settings_store.h"

namespace framecalc::model {
namespace {

// What a test leaves behind in each library is gone before the next one.
TEST(ProcessStateTest, OneResetCoversEveryLibraryBelowTheModel) {
  // Taken before the path is replaced, so the later comparison needs no fixed path: it expects
  // whatever file this process started with.
  const auto settingsFile = platform::SettingsStore::User().File();
  platform::SettingsStore::SetUserFile("/nonexistent/registry.ini");
  kernel::Program().ProgramFolder = "/opt/fc/bin/";
  kernel::Kernel().RtfZoomPercent = 150;
  kernel::Parametry2D().SkalaSchematu = 3;
  kernel::WorldMapping().WorldScaleX = 7;
  kernel::SetDialogFont("Liberation Sans", 11);
  kernel::SetMessageBoxPresenter([](const std::string&, const std::string&, unsigned) { return kernel::kIdCancel; });
  EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);
  sections::SetStreamVersion(0x0800);
  Model().NodeCount = 3;
  TaskState().Metryka.Comment = "left behind";
  SetGeneratorText("PRET 1 2");

  platform::testing::ProcessStateResets::ResetAll();

  EXPECT_EQ(platform::SettingsStore::User().File(), settingsFile);
  EXPECT_EQ(kernel::Program().ProgramFolder, "");
  EXPECT_EQ(kernel::Kernel().RtfZoomPercent, 0);
  // The scales return to 1.0, not to zero as the counts do.
  EXPECT_EQ(kernel::Parametry2D().SkalaSchematu, 1.0);
  EXPECT_EQ(kernel::WorldMapping().WorldScaleX, 1.0);
  EXPECT_EQ(kernel::DialogFontName(), kernel::kMsSansSerif);
  EXPECT_EQ(kernel::DialogFontSize(), 9);
  // The setter hands back the presenter it replaces, so a null result shows that the reset had
  // already removed the lambda. Had it survived, this expression would be true.
  EXPECT_FALSE(kernel::SetMessageBoxPresenter(nullptr));
  EXPECT_EQ(sections::SectionCount(), 0);
  EXPECT_EQ(sections::StreamVersion(), kernel::kProgramVersionWord);
  EXPECT_EQ(Model().NodeCount, 0);
  EXPECT_EQ(TaskState().Metryka.Comment, "");
  EXPECT_EQ(GeneratorText(), "");
}

}  // namespace
}  // namespace framecalc::model
