// The example project that a new user opens: every task in it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/project_ini.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "platform/testing/bytes.h"
#include "platform/testing/test_paths.h"

namespace framecalc::model {
namespace {

const std::filesystem::path kProject = std::filesystem::path(platform::testing::SourceDir() + "/examples/Przykłady");

// The listing order of a directory is unspecified; sorting keeps the order of the tasks the same
// from run to run. Files with other extensions, such as the .kvs section sets, are left out.
std::vector<std::filesystem::path> ExampleTasks() {
  std::vector<std::filesystem::path> tasks;
  for (const auto& entry : std::filesystem::directory_iterator(kProject)) {
    if (entry.path().extension() == kTaskFileExtension) tasks.push_back(entry.path());
  }
  std::sort(tasks.begin(), tasks.end());
  return tasks;
}

TEST(ExampleTasksTest, ProjectRecordNamesTheProject) {
  const kernel::ProjectRecord record = kernel::ReadProjectRecord(kProject);
  EXPECT_FALSE(record.Projektant.empty());
  EXPECT_EQ(record.Projekt, "Przykłady");
}

TEST(ExampleTasksTest, EveryTaskReadsWithItsSections) {
  testing::ExpectTaskFileTexts();
  std::vector<std::string> shown;
  const auto old =
      kernel::SetMessageBoxPresenter([&shown](const std::string& caption, const std::string& text, unsigned) {
        shown.push_back(caption + " | " + text);
        return kernel::kIdOk;
      });
  const auto tasks = ExampleTasks();
  // Without a lower bound an empty directory would let the loop pass without checking anything.
  EXPECT_GE(tasks.size(), 4u);
  for (const auto& task : tasks) {
    SCOPED_TRACE(task.string());
    // All this state is process-wide. What the previous task left has to go before the next read,
    // or it could slip into the bytes compared at the end.
    ResetModel();
    ResetTaskState();
    kernel::ResetParametry2D();
    ClearGeneratorText();
    shown.clear();
    std::filesystem::path name = task;
    // ReadTaskFile takes the name without its extension.
    name.replace_extension();
    ASSERT_TRUE(ReadTaskFile(name.string()));
    EXPECT_TRUE(shown.empty()) << shown.front();
    const TModelTables& m = Model();
    EXPECT_GT(m.BarCount, 0);
    EXPECT_GT(m.GroupCount, 0);
    EXPECT_GT(m.ActiveGroups, 0u);
    bool supported = false;
    for (int k = 1; k <= m.NodeCount; ++k) supported = supported || m.Node(k).Support != nullptr;
    EXPECT_TRUE(supported);

    // The section set beside it: version word, count, records; every bar's
    // sections are in it.
    std::filesystem::path sections = task;
    sections.replace_extension(".kvs");
    const std::string kvs = platform::testing::FileContents(sections);
    // Bytes 0 and 1 are the version word and byte 2 is the count, so three bytes must be there
    // before it is read.
    ASSERT_GE(kvs.size(), 3u);
    // A plain char may be signed: a count of 200 would come out as -56.
    const int count = static_cast<unsigned char>(kvs[2]);
    for (int i = 1; i <= m.BarCount; ++i) {
      EXPECT_GE(m.Bar(i).SectionA, 1) << "bar " << i;
      EXPECT_LE(m.Bar(i).SectionA, count) << "bar " << i;
      // SectionB has no lower bound here, so 0 passes, while SectionA must lie between 1 and the
      // count.
      EXPECT_LE(m.Bar(i).SectionB, count) << "bar " << i;
      EXPECT_GT(m.Bar(i).Length, 0) << "bar " << i;
    }

    // The files are the writer's own: a task read and written again stays
    // the same to the byte.
    EXPECT_EQ(EncodeTaskFile(), platform::testing::FileContents(task));
  }
  kernel::SetMessageBoxPresenter(old);
  ResetModel();
  ResetTaskState();
  ClearGeneratorText();
}

}  // namespace
}  // namespace framecalc::model
