/*
 * Runs the emergency copy, the copying of a task or project between folders, and the saving and
 * opening of a task's family of files against real files in a temporary folder. The model, the
 * task state and the section table are shared by the whole process, so the base fixture resets
 * them before and after its tests; the two copy fixtures derived from it add source and target
 * folders. Message boxes go to a presenter that records them and returns a preset answer, which
 * lets a test steer a question and count what the user was told. Failures come from the file
 * system itself, mostly a folder standing where a file has to go or a parent folder that does not
 * exist. Outcomes are judged by sorted listings and by file contents that tell a fresh copy from
 * an older file.
 */
#include "framecalc/model/task_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framecalc/kernel/file_routines.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/program_texts.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_family.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/tests/task_file_texts.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"
#include "platform/core/resources.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::model {
namespace {

namespace fs = std::filesystem;
using platform::Bytes;

// The parent folders are made first, so a test can name a nested file such as
// "zestawienie/stare/x.db" straight away.
void Put(const fs::path& file, const std::string& content) {
  fs::create_directories(file.parent_path());
  platform::WriteFileBytes(file, Bytes(content.begin(), content.end()));
}

std::string Get(const fs::path& file) {
  const Bytes b = platform::ReadFileBytes(file);
  return std::string(b.begin(), b.end());
}

// Names of the regular files under a folder, relative to it, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  // Folders are left out on purpose: a folder that a test puts in a file's way does not show up in
  // the listing it compares.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder).string());
  // The iterator gives entries in no specified order. Sorting is by byte, so "zestawienie.obc"
  // comes before "zestawienie/obc.db", because '.' precedes '/'; expected lists must follow that
  // order.
  std::sort(names.begin(), names.end());
  return names;
}

class TaskCopy : public ::testing::Test {
 protected:
  // GoogleTest calls this once per suite. The two fixtures derived from TaskCopy inherit it, so it
  // runs again before the first test of each of them.
  static void SetUpTestSuite() {
    testing::ExpectTaskFileTexts();
    const std::pair<int, const char*> texts[] = {
        {kTextFileExists, "ZBIÓR O PODANEJ NAZWIE ISTNIEJE !\n Usunąć poprzedni zbiór ?"},
        {kTextWriteCaption, "Zapis danych"},
        {kTextCopyFailed, "Nie udało się skopiować plików:"}};
    kernel::testing::ExpectProgramTexts(texts);
  }
  void SetUp() override {
    ResetModel();
    ResetTaskState();
    EmptyCombinationArrays();
    sections::ResetSectionTable();
    // The presenter reads answer_ at the time of the call, so a test may change the answer between
    // two operations.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string& caption, const std::string& text, unsigned) {
      // Caption and text are joined by a bare "|", so one string comparison covers both.
      shown_.push_back(caption + "|" + text);
      return answer_;
    });
  }
  void TearDown() override {
    // The presenter set in SetUp holds a pointer to this fixture object, which is destroyed after
    // TearDown, so the former one has to come back here.
    kernel::SetMessageBoxPresenter(old_);
    // SetUp does not reset these parameters. Tests that point FolderRoboczy at their own temporary
    // folder depend on it being undone here.
    kernel::ResetParametry2D();
    EmptyCombinationArrays();
    sections::ResetSectionTable();
    ResetTaskState();
    ResetModel();
  }

  // Two nodes and one bar between them.
  static void BuildModel() {
    // The tables are filled directly, so the derived values must be kept in step by hand: from (0,
    // 0) to (4, 0) the length is 4 and the cosine 1. Both counts are set together, for nodes and
    // for bars.
    TModelTables& m = Model();
    m.NodeCount = m.NodeRecordCount = 2;
    m.Node(1) = TWezelRec{.X = 0, .Y = 0};
    m.Node(2) = TWezelRec{.X = 4, .Y = 0};
    m.BarCount = m.BarRecordCount = 1;
    m.Bar(1) = TPretRec{.NodeA = 1, .NodeB = 2, .CosA = 1, .Length = 4};
  }

  platform::testing::TempDir dir_;
  // Boxes shown so far, oldest first. Tests that count boxes step by step clear it between the
  // steps.
  std::vector<std::string> shown_;
  // Returned for every box; with Yes as the default, a question about replacing files is agreed to
  // unless the test says otherwise.
  int answer_ = kernel::kIdYes;
  kernel::MessageBoxPresenter old_;
};

// ---------------------------------------------------------------- the emergency copy

TEST_F(TaskCopy, EmergencyNameIsInTheWorkingFolder) {
  // The name carries no extension, because the extensions of the family are appended to it later.
  EXPECT_EQ(EmergencyTaskName("/praca", 4711), "/praca/awaryjny4711");
}

TEST_F(TaskCopy, NoEmergencyCopyWithoutBars) {
  const std::string name = EmergencyTaskName(dir_.Path().string(), 7);
  // SetUp has emptied the model, so there is no bar to keep. The flag must stay 0 as well: a copy
  // that was not due does not count as a current one.
  EXPECT_EQ(EmergencySave(name), TEmergencySave::NotDue);
  EXPECT_TRUE(Listing(dir_.Path()).empty());
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 0);
}

TEST_F(TaskCopy, EmergencyCopyIsWrittenOnceAndTheTaskStaysUnsaved) {
  BuildModel();
  // Valid combination results are what brings the ".kvk" into the first listing below.
  Model().CombinationResultsValid = 1;
  TaskState().TaskSaved = 0;
  const std::string name = EmergencyTaskName(dir_.Path().string(), 7);
  Put(name + ".kvs", "sections of an older copy");

  EXPECT_EQ(EmergencySave(name), TEmergencySave::Written);
  // No sections: the older copy's section set goes.
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"awaryjny7.kvk", "awaryjny7.kvt", "awaryjny7.kvw"}));
  // The copy must not pass for a save by the user, so the task still counts as unsaved.
  EXPECT_EQ(TaskState().TaskSaved, 0);
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 1);

  // Without a change in between the copy is not written again.
  DeleteEmergencyFiles(name);
  // The files have just been deleted, yet nothing is written: EmergencyCopyCurrent decides, not
  // what lies in the folder.
  EXPECT_EQ(EmergencySave(name), TEmergencySave::NotDue);
  EXPECT_TRUE(Listing(dir_.Path()).empty());

  // A change clears the flag; without combination results there is no ".kvk".
  TaskState().EmergencyCopyCurrent = 0;
  Model().CombinationResultsValid = 0;
  EXPECT_EQ(EmergencySave(name), TEmergencySave::Written);
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"awaryjny7.kvt", "awaryjny7.kvw"}));
  EXPECT_TRUE(shown_.empty());

  // The copy reads back as the task.
  ResetModel();
  // The model was emptied just before, so the counts checked next can come only from the copy.
  ASSERT_TRUE(ReadTaskFile(name));
  EXPECT_EQ(Model().BarCount, 1);
  EXPECT_EQ(Model().NodeCount, 2);
}

TEST_F(TaskCopy, EmergencyCopyHoldsTheSectionsWhenThereAreAny) {
  BuildModel();
  // Append gives the number of the new section, which is positive when it was taken. One section
  // with default fields is enough to make the copy include a ".kvs".
  EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);
  const std::string name = EmergencyTaskName(dir_.Path().string(), 8);
  EXPECT_EQ(EmergencySave(name), TEmergencySave::Written);
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"awaryjny8.kvs", "awaryjny8.kvt", "awaryjny8.kvw"}));
}

// A copy that cannot be written is reported, stays not current (the next
// tick tries again) and leaves a line in the journal.
TEST_F(TaskCopy, EmergencyCopyFailureIsReported) {
  // The journal is written to the working folder, so it is pointed at the temporary folder, where
  // the test can read the log afterwards.
  kernel::Parametry2D().FolderRoboczy = dir_.Path().string();
  BuildModel();
  TaskState().TaskSaved = 0;
  // The parent folder "brak" does not exist, which makes the write fail; the check further down
  // shows that saving does not create it either.
  const std::string name = EmergencyTaskName((dir_ / "brak").string(), 7);
  EXPECT_EQ(EmergencySave(name), TEmergencySave::Failed);
  EXPECT_EQ(TaskState().TaskSaved, 0);
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 0);
  EXPECT_FALSE(fs::exists(dir_ / "brak"));
  // The journal line holds the fixed text followed directly by the full name of the copy.
  EXPECT_NE(Get(dir_ / kernel::kMessageJournalName).find(std::string(kEmergencyCopyFailedText) + name),
            std::string::npos);
  fs::create_directories(dir_ / "brak");
  // The same call succeeds once the folder is there. That works because the failure left the flag
  // at 0; a flag set too early would give NotDue here.
  EXPECT_EQ(EmergencySave(name), TEmergencySave::Written);
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 1);
}

// A write that fails part way leaves the older copy whole and no
// temporary files.
TEST_F(TaskCopy, AFailedEmergencyCopyKeepsTheOlderOne) {
  kernel::Parametry2D().FolderRoboczy = dir_.Path().string();
  BuildModel();
  const std::string name = EmergencyTaskName(dir_.Path().string(), 9);
  // Each older file holds its own extension after "older ", so a file that was replaced or swapped
  // can be told from one left alone.
  for (const char* extension : {".kvt", ".kvs", ".kvw"}) Put(name + extension, std::string("older ") + extension);
  // The design results cannot be written: a folder stands in their way.
  fs::create_directories(dir_ / (std::string(kEmergencyTemporaryPrefix) + "awaryjny9.kvw"));
  EXPECT_EQ(EmergencySave(name), TEmergencySave::Failed);
  EXPECT_EQ(TaskState().EmergencyCopyCurrent, 0);
  // The contents are compared as well as the names, since a family replaced in part would still
  // give the same listing.
  for (const char* extension : {".kvt", ".kvs", ".kvw"}) EXPECT_EQ(Get(name + extension), std::string("older ") + extension);
  std::vector<std::string> files = Listing(dir_.Path());
  // The working folder and the folder of the copy are the same here, so the log of the failure
  // lies beside the copies and has to be taken out before comparing. The blocking folder needs no
  // such care, as Listing skips folders.
  std::erase_if(files, [](const std::string& f) { return f.starts_with("Komunikaty.log"); });
  EXPECT_EQ(files, (std::vector<std::string>{"awaryjny9.kvs", "awaryjny9.kvt", "awaryjny9.kvw"}));
}

TEST_F(TaskCopy, FindsAndDeletesOnlyTheEmergencyFamily) {
  EXPECT_FALSE(FindEmergencyTask(dir_.Path().string()));
  // "awaryjny99" has only a ".kvk" and "rama" lacks the emergency name, so neither may be found;
  // "awaryjny12.txt" has the right name but an extension outside the family.
  for (const char* file : {"awaryjny12.kvt", "awaryjny12.kvs", "awaryjny12.kvw", "awaryjny12.kvk", "awaryjny12.txt",
                           "awaryjny99.kvk", "rama.kvt"})
    Put(dir_ / file, "x");
  const std::optional<std::string> found = FindEmergencyTask(dir_.Path().string());
  ASSERT_TRUE(found);
  // The result is a full path without extension, ready to be handed to DeleteEmergencyFiles or a
  // reader.
  EXPECT_EQ(*found, (dir_ / "awaryjny12").string());
  DeleteEmergencyFiles(*found);
  EXPECT_EQ(Listing(dir_.Path()), (std::vector<std::string>{"awaryjny12.txt", "awaryjny99.kvk", "rama.kvt"}));
  // "awaryjny99.kvk" is still there, which shows that combination results without a task file do
  // not make an emergency task.
  EXPECT_FALSE(FindEmergencyTask(dir_.Path().string()));
}

// ---------------------------------------------------------------- copying a task

class CopyTaskFiles : public TaskCopy {
 protected:
  fs::path Source() const { return dir_ / "Projekt"; }
  fs::path Target() const { return dir_ / "Cel"; }
  // Every source file contains its own extension as text, so a target file reading ".kvw" proves
  // which source it came from. The target folder is made here too, as the tests copy into an
  // existing one.
  void PutTask(std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions) Put(Source() / (std::string("rama") + extension), extension);
    fs::create_directories(Target());
  }
};

TEST_F(CopyTaskFiles, CopiesTheWholeFamily) {
  PutTask({".kvt", ".kvs", ".kvw", ".kvk"});
  // A second task in the same folder; it must not travel with "rama".
  Put(Source() / "inna.kvt", "another task");
  const TCopyReport report = CopyTask(Source() / "rama.kvt", Target());
  EXPECT_FALSE(report.Stopped);
  EXPECT_EQ(report.Copied.size(), 4u);
  EXPECT_TRUE(report.Failed.empty());
  EXPECT_EQ(Listing(Target()), (std::vector<std::string>{"rama.kvk", "rama.kvs", "rama.kvt", "rama.kvw"}));
  EXPECT_EQ(Get(Target() / "rama.kvw"), ".kvw");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CopyTaskFiles, WithoutSectionsOnlyTheTaskFileIsCopied) {
  PutTask({".kvt", ".kvw", ".kvk"});
  // "rama.kvs" does not exist in this case, so the argument need not be a file that is there. The
  // results in the source stay behind because they are not copied without their sections.
  const TCopyReport report = CopyTask(Source() / "rama.kvs", Target());  // any extension names the task
  EXPECT_EQ(Listing(Target()), (std::vector<std::string>{"rama.kvt"}));
  EXPECT_TRUE(report.Failed.empty());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CopyTaskFiles, AnExistingTargetIsReplacedOnlyWhenTheUserAgrees) {
  PutTask({".kvt", ".kvs"});
  Put(Target() / "rama.kvt", "old");
  // A refusal has to stop the whole copy, with the old file still in place and a single question
  // asked.
  answer_ = kernel::kIdNo;
  TCopyReport report = CopyTask(Source() / "rama.kvt", Target());
  EXPECT_TRUE(report.Stopped);
  EXPECT_EQ(Get(Target() / "rama.kvt"), "old");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Zapis danych|ZBIÓR O PODANEJ NAZWIE ISTNIEJE !\n Usunąć poprzedni zbiór ?");

  answer_ = kernel::kIdYes;
  report = CopyTask(Source() / "rama.kvt", Target());
  EXPECT_FALSE(report.Stopped);
  EXPECT_EQ(Get(Target() / "rama.kvt"), ".kvt");
  EXPECT_EQ(Get(Target() / "rama.kvs"), ".kvs");
}

TEST_F(CopyTaskFiles, AReplacedTaskKeepsNoSectionsOrResultsOfItsOwn) {
  const struct {
    const char* what;
    std::initializer_list<const char*> source;
    std::vector<std::string> target;
  } cases[] = {
      {"no sections", {".kvt", ".kvw", ".kvk"}, {"rama.kvt"}},
      {"no results", {".kvt", ".kvs"}, {"rama.kvs", "rama.kvt"}},
      {"no design results", {".kvt", ".kvs", ".kvk"}, {"rama.kvk", "rama.kvs", "rama.kvt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are cleared so that no case sees files left by the one before.
    fs::remove_all(Source());
    fs::remove_all(Target());
    PutTask(c.source);
    for (const char* extension : {".kvt", ".kvs", ".kvw", ".kvk"}) Put(Target() / (std::string("rama") + extension), "old");
    // The sections of another task share the target folder and must survive the clean-up.
    Put(Target() / "inna.kvs", "old");
    answer_ = kernel::kIdYes;
    const TCopyReport report = CopyTask(Source() / "rama.kvt", Target());
    EXPECT_FALSE(report.Stopped);
    std::vector<std::string> expected = c.target;
    // Put at the front, because the list must stay sorted and "inna" comes before "rama".
    expected.insert(expected.begin(), "inna.kvs");
    EXPECT_EQ(Listing(Target()), expected);
    // A name in the listing is not enough: the text "old" would mean the target kept its own file
    // instead of getting the new one.
    for (const std::string& file : c.target) EXPECT_NE(Get(Target() / file), "old") << file;
  }
}

TEST_F(CopyTaskFiles, FailedCopiesAreReported) {
  const struct {
    const char* what;
    const char* blocked;  // a folder of this name in the target makes that copy fail
    std::vector<std::string> copied;
    std::string report;
  } cases[] = {
      {"sections", "rama.kvs", {"rama.kvt"}, "rama.kvs"},
      {"design results", "rama.kvw", {"rama.kvk", "rama.kvs", "rama.kvt"}, "rama.kvw"},
      {"combination results", "rama.kvk", {"rama.kvs", "rama.kvt", "rama.kvw"}, "rama.kvk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Source());
    fs::remove_all(Target());
    // Exactly one box is expected per case, so earlier ones must not count.
    shown_.clear();
    PutTask({".kvt", ".kvs", ".kvw", ".kvk"});
    fs::create_directories(Target() / c.blocked);

    const TCopyReport report = CopyTask(Source() / "rama.kvt", Target());
    ASSERT_EQ(report.Failed.size(), 1u);
    // The report holds the full source path, while the box below shows the bare file name.
    EXPECT_EQ(report.Failed[0], Source() / c.blocked);
    EXPECT_EQ(Listing(Target()), c.copied);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], "Framecalc|Nie udało się skopiować plików:\n" + c.report);
  }
}

TEST_F(CopyTaskFiles, MissingTaskFileIsReported) {
  fs::create_directories(Target());
  // The source folder was not even created. One failure and one box are expected, and nothing may
  // appear in the target.
  const TCopyReport report = CopyTask(Source() / "rama.kvt", Target());
  EXPECT_EQ(report.Failed.size(), 1u);
  EXPECT_TRUE(Listing(Target()).empty());
  EXPECT_EQ(shown_.size(), 1u);
}

// ---------------------------------------------------------------- copying a project

class CopyProjectFiles : public TaskCopy {
 protected:
  fs::path Source() const { return dir_ / "Projekty" / "Hala"; }
  fs::path Target() const { return dir_ / "Kopia"; }
  void SetUp() override {
    // The base SetUp goes first: it resets the shared state and installs the recording presenter.
    TaskCopy::SetUp();
    // Each file contains its own relative path. The list mixes what a project copy takes with what
    // it must leave: "notatki.txt", "rama.kvk", the deeper "stare" folder and the task in "inne".
    for (const char* file : {"rama.kvt", "rama.kvs", "rama.kvw", "rama.kvk", "slup.kvt", "slup.kvs", "notatki.txt",
                             "projekt.ini", "zestawienie.obc", "zestawienie/obc.db", "zestawienie/obc2.db",
                             "zestawienie/stare/x.db", "inne/y.kvt"})
      Put(Source() / file, file);
    fs::create_directories(Target());
  }
};

TEST_F(CopyProjectFiles, CopiesTasksRecordAndScheduleIntoAFolderWithOnlySubfolders) {
  // Empty subfolders do not make the target count as used, and an existing "zestawienie" is filled
  // rather than refused.
  fs::create_directories(Target() / "podfolder" / "gleboki");
  fs::create_directories(Target() / "zestawienie");
  const TCopyReport report = CopyProject(Source(), Target());
  EXPECT_FALSE(report.Stopped);
  EXPECT_TRUE(report.Failed.empty());
  // Unlike CopyTask, the project copy leaves "rama.kvk" out.
  EXPECT_EQ(Listing(Target()),
            (std::vector<std::string>{"projekt.ini", "rama.kvs", "rama.kvt", "rama.kvw", "slup.kvs", "slup.kvt",
                                      "zestawienie.obc", "zestawienie/obc.db", "zestawienie/obc2.db"}));
  EXPECT_EQ(Get(Target() / "zestawienie" / "obc2.db"), "zestawienie/obc2.db");
  EXPECT_TRUE(shown_.empty());
}

TEST_F(CopyProjectFiles, AFolderWithAFileIsRefused) {
  Put(Target() / "podfolder" / "plik.txt", "deep files do not count");
  Put(Target() / "plik.txt", "x");
  const TCopyReport report = CopyProject(Source(), Target());
  EXPECT_TRUE(report.Stopped);
  // The refusal comes before any copying, so the target holds just what the test put there.
  EXPECT_EQ(Listing(Target()), (std::vector<std::string>{"plik.txt", "podfolder/plik.txt"}));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Framecalc|Folder nie jest pusty!");
}

TEST_F(CopyProjectFiles, WithoutAScheduleFileTheScheduleFolderStays) {
  // The ".obc" file is what brings the folder of the same name along; without it the databases
  // stay behind and the target folder is not even made.
  fs::remove(Source() / "zestawienie.obc");
  EXPECT_TRUE(CopyProject(Source(), Target()).Failed.empty());
  EXPECT_FALSE(fs::exists(Target() / "zestawienie"));
}

TEST_F(CopyProjectFiles, GoesOnPastAFailedFileAndReportsIt) {
  fs::create_directories(Target() / "rama.kvs");
  fs::create_directories(Target() / "zestawienie" / "obc.db");
  const TCopyReport report = CopyProject(Source(), Target());
  // Failures are listed in the order of copying, as full source paths; the box gives them relative
  // to the project folder. "rama.kvw" is still copied although its sections failed, which differs
  // from CopyTask.
  EXPECT_EQ(report.Failed, (std::vector<fs::path>{Source() / "rama.kvs", Source() / "zestawienie" / "obc.db"}));
  EXPECT_EQ(Listing(Target()),
            (std::vector<std::string>{"projekt.ini", "rama.kvt", "rama.kvw", "slup.kvs", "slup.kvt",
                                      "zestawienie.obc", "zestawienie/obc2.db"}));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "Framecalc|Nie udało się skopiować plików:\nrama.kvs\nzestawienie/obc.db");
}

}  // namespace
}  // namespace framecalc::model

namespace framecalc::model {
namespace {

// Opening a task replaces the open task's sections in every case: a task
// whose set is missing or cut short must not go on with the old sections,
// which its bars would take by number.
TEST_F(TaskCopy, OpeningATaskNeverKeepsThePreviousTasksSections) {
  BuildModel();
  std::unique_ptr<sections::TMaterial> steel = sections::CreateMaterial(sections::kRodzajStal);
  steel->FNumer = steel->FIDMater16 = 2;
  steel->FNazwa = "St3SY";
  // The raw pointer is taken before the list becomes the owner; the three sections refer to the
  // material through it.
  sections::TMaterial* material = steel.get();
  sections::MaterialList().Add(std::move(steel));
  for (int i = 0; i < 3; ++i) {
    auto section = std::make_unique<sections::TPrzekroj>();
    section->Material = material;
    EXPECT_GT(sections::SectionTable().Append(std::move(section)), 0);
  }
  const std::string a = (dir_.Path() / "a").string();
  ASSERT_TRUE(WriteTaskFamily(a));
  const Bytes threeSections = platform::ReadFileBytes(a + ".kvs");
  const std::string b = (dir_.Path() / "b").string();
  // The table is emptied so that "b" is saved without sections, and its set, if one was written,
  // is then removed. The cases below put their own in its place.
  sections::ResetSectionTable();
  ASSERT_TRUE(WriteTaskFamily(b));
  fs::remove(b + ".kvs");

  struct Case {
    const char* what;
    std::size_t kvsBytes;  // of a's three-section file; npos: no file
    int sections;
  };
  // The last case keeps the first 3 bytes and two thirds of the rest: of 303 bytes it would keep 3
  // + 200 = 203. That ends on a record boundary only because the three sections are alike and so
  // equally long.
  const Case cases[] = {
      {"missing", std::string::npos, 0},
      {"header only", 2, 0},
      {"two of three records", 3 + 2 * (threeSections.size() - 3) / 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening "a" first puts three sections in the table; without them there would be nothing that
    // could wrongly stay.
    ASSERT_TRUE(ReadTaskFamily(a));
    ASSERT_EQ(sections::SectionCount(), 3);
    fs::remove(b + ".kvs");
    if (c.kvsBytes != std::string::npos)
      platform::WriteFileBytes(b + ".kvs", std::span<const std::uint8_t>(threeSections).first(c.kvsBytes));
    shown_.clear();
    EXPECT_TRUE(ReadTaskFamily(b));  // the task itself opens
    EXPECT_EQ(sections::SectionCount(), c.sections);
    // Numbers start at 1, so every slot past those read is checked up to the limit, not just the
    // count.
    for (int i = c.sections + 1; i <= sections::kMaxSections; ++i) EXPECT_EQ(sections::SectionTable().Get(i), nullptr);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find("Błąd w zbiorze: " + b + ".kvs"), std::string::npos) << shown_[0];
  }

  // An emergency copy of a task without sections has no set: it opens
  // without one, and without a word.
  kernel::Parametry2D().FolderRoboczy = dir_.Path().string();
  const std::string copy = EmergencyTaskName(dir_.Path().string(), 5);
  fs::copy_file(b + ".kvt", copy + ".kvt");
  // Three sections are loaded again, so the zero below shows that opening the copy removed them.
  ASSERT_TRUE(ReadTaskFamily(a));
  shown_.clear();
  EXPECT_TRUE(ReadTaskFamily(copy));
  EXPECT_EQ(sections::SectionCount(), 0);
  EXPECT_TRUE(shown_.empty());
  // TearDown does not touch the material list, so the steel added above is dropped here. At this
  // point the section count is 0, so no section still refers to it.
  sections::ResetMaterialState();
}

}  // namespace
}  // namespace framecalc::model

namespace framecalc::model {
namespace {

// A save that cannot be written names its cause once and leaves neither a
// new file nor a changed old one behind.
TEST_F(TaskCopy, AFailedSaveNamesItsCauseOnceAndLeavesNoFile) {
  BuildModel();
  Model().CombinationResultsValid = 1;
  const fs::path folder = dir_.Path() / "projekt";
  fs::create_directories(folder);
  const std::string name = (folder / "rama").string();
  ASSERT_TRUE(WriteTaskFamily(name));
  const std::vector<std::string> saved = Listing(folder);
  ASSERT_EQ(saved, (std::vector<std::string>{"rama.kvk", "rama.kvs", "rama.kvt", "rama.kvw"}));
  const std::string oldTask = Get(name + ".kvt");
  // The model now differs from the saved file, so a task file replaced by mistake would not match
  // oldTask.
  Model().Node(2).X = 6;

  // The third file cannot be made (its place is taken by a folder): the
  // two written before it go again, the old files stay.
  fs::create_directories(folder / "rama.kvw.tmp");
  TaskState().TaskSaved = 0;
  shown_.clear();
  EXPECT_FALSE(WriteTaskFamily(name));
  // The box names the file the user knows, "rama.kvw", not the temporary name that could not be
  // made.
  EXPECT_EQ(shown_, (std::vector<std::string>{"Zapis danych|Błąd w zbiorze: " + name + ".kvw"}));
  // The blocking folder must go before the last part of the test, where the save is meant to fail
  // over permissions alone.
  fs::remove(folder / "rama.kvw.tmp");
  EXPECT_EQ(Listing(folder), saved);
  EXPECT_EQ(Get(name + ".kvt"), oldTask);
  EXPECT_EQ(TaskState().TaskSaved, 0);

  shown_.clear();
  // A missing parent folder has a text of its own and is not created by the attempt.
  EXPECT_FALSE(WriteTaskFamily((dir_.Path() / "nie_ma" / "rama").string()));
  EXPECT_EQ(shown_, (std::vector<std::string>{"Zapis danych|Zła droga dostępu do katalogu danych."}));
  EXPECT_FALSE(fs::exists(dir_.Path() / "nie_ma"));

  // A write-protected folder, where the user can be refused at all.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  shown_.clear();
  const bool written = WriteTaskFamily(name);
  // The rights are restored before anything can leave the test, since files in a folder without
  // write permission could not be removed afterwards.
  fs::permissions(folder, fs::perms::owner_all);
  // Permission bits do not bind the superuser, so the write may succeed there and the refusal
  // cannot be checked.
  if (written) GTEST_SKIP() << "a write-protected folder is written all the same (run as root)";
  EXPECT_EQ(shown_, (std::vector<std::string>{"Zapis danych|Folder jest chroniony przed zapisem. Zadanie nie zostało "
                                              "zapisane w: " + folder.string()}));
  EXPECT_EQ(Listing(folder), saved);
}

TEST(TaskFamilyWriteFailure, TheBoxNamesTheCause) {
  testing::ExpectTaskFileTexts();
  // A full disk, an exceeded quota and a read-only file system name the folder of the file; EIO
  // names the file itself and ENOENT names no path.
  const fs::path file = "/dane/projekt/rama.kvw";
  EXPECT_EQ(WriteFailureText(ENOSPC, file), "Brak miejsca na dysku. Zadanie nie zostało zapisane w: /dane/projekt");
  EXPECT_EQ(WriteFailureText(EDQUOT, file), "Brak miejsca na dysku. Zadanie nie zostało zapisane w: /dane/projekt");
  EXPECT_EQ(WriteFailureText(EROFS, file),
            "Folder jest chroniony przed zapisem. Zadanie nie zostało zapisane w: /dane/projekt");
  EXPECT_EQ(WriteFailureText(ENOENT, file), "Zła droga dostępu do katalogu danych.");
  EXPECT_EQ(WriteFailureText(EIO, file), "Błąd w zbiorze: /dane/projekt/rama.kvw");
}

}  // namespace
}  // namespace framecalc::model

namespace framecalc::model {
namespace {

// A new task is new: the previous task's header and sections do not stay.
TEST_F(TaskCopy, AClearedModelHasANewHeaderAndNoSections) {
  BuildModel();
  TaskState().Metryka = {"17.12.2024 10:45", "Poz. 7", "Stary komentarz", 1234};
  EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);
  const auto now = [] { return kernel::FileDateToText(kernel::PackDosDateTime(std::chrono::system_clock::now())); };
  // The clock is read on both sides of ClearModel, because the text has minutes: cleared as 10:45
  // turns to 10:46, either value is right.
  const std::string before = now();
  ClearModel();
  const std::string after = now();
  const TMetryka& header = TaskState().Metryka;
  EXPECT_TRUE(header.CreationDate == before || header.CreationDate == after) << header.CreationDate;
  EXPECT_EQ(header.Position, "");
  EXPECT_EQ(header.Comment, "");
  EXPECT_EQ(header.TimeStamp, 0u);
  EXPECT_EQ(sections::SectionCount(), 0);
  EXPECT_EQ(Model().BarCount, 0);
}

}  // namespace
}  // namespace framecalc::model
