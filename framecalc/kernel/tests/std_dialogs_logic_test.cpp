/*
 * Checks the logic behind the file and project dialogs without opening a window. A path is split
 * into folder, project, extension and name, the parts are judged for the chosen dialog template,
 * and the accepted parts are composed into a path again. Listing and project creation run against
 * real folders below a temporary directory. Creation reports an existing folder as a status, but a
 * failure of the file system as an exception.
 */
#include "framecalc/kernel/std_dialogs_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

using platform::testing::TempDir;
namespace fs = std::filesystem;

// u8string gives char8_t characters from C++20 on, which do not convert to std::string; copying
// them one by one keeps the UTF-8 bytes under either standard.
std::string Str(const fs::path& p) {
  const auto s = p.u8string();
  return std::string(s.begin(), s.end());
}

TEST(DialogPath, SplitsIntoFolderProjectNameAndExtension) {
  struct Case {
    const char* Path;
    DialogPath Parts;
  };
  // The last separator ends the folders, the component before it is the project, and the last
  // point after it starts the extension. So "rama.v2.kvt" gives the name "rama.v2" and ".kvt". The
  // folder keeps its trailing separator, and a doubled separator leaves the project empty.
  const Case cases[] = {
      {"/dane/Projekty/Przykłady/*.kvt", {"/dane/Projekty/", "Przykłady", ".kvt", "*"}},
      {"/dane/Projekty/Przykłady/rama.kvt", {"/dane/Projekty/", "Przykłady", ".kvt", "rama"}},
      {"/dane/Projekty/Przykłady/rama.v2.kvt", {"/dane/Projekty/", "Przykłady", ".kvt", "rama.v2"}},
      {"/dane/Projekty/Przykłady/rama", {"/dane/Projekty/", "Przykłady", "", "rama"}},
      {"/dane/Projekty/Przykłady/", {"/dane/Projekty/", "Przykłady", "", ""}},
      // A point in a folder name is no extension.
      {"/home/jan/.framecalc/Projekty/Hala/", {"/home/jan/.framecalc/Projekty/", "Hala", "", ""}},
      {"/dane/Projekty//*.kvs", {"/dane/Projekty/", "", ".kvs", "*"}},
      {"Hala/rama.kvt", {"", "Hala", ".kvt", "rama"}},
      {"rama.kvt", {"", "", ".kvt", "rama"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(SplitDialogPath(c.Path), c.Parts);
  }
}

TEST(DialogPath, ComposesFolderProjectSeparatorAndName) {
  DialogPath p = SplitDialogPath("/dane/Projekty/Hala/*.kvt");
  // The extension ".kvt" is still in p from the split; the composed path must not repeat it after
  // a name that already carries it.
  p.Name = "rama.kvt";
  EXPECT_EQ(ComposeDialogPath(p), "/dane/Projekty/Hala/rama.kvt");
  EXPECT_EQ(ProjectFolder(p), "/dane/Projekty/Hala");
  // "Wybierz projekt" returns the project's folder with a separator.
  p.Name.clear();
  EXPECT_EQ(ComposeDialogPath(p), "/dane/Projekty/Hala/");
}

TEST(DialogPath, OkNeedsAUsableNameAndAProjectWhereTheTemplateSays) {
  struct Case {
    int Template;
    const char* Name;
    bool ProjectSelected;
    bool Accepted;
  };
  // Opening and saving need a selected project and a name that is not empty and has no wildcard.
  // Choosing a project looks at the selection alone, so even "*" passes, while a new project needs
  // no selection and lets an empty name through.
  const Case cases[] = {
      {kDlgSaveTaskAs, "rama", true, true},   {kDlgSaveTaskAs, "", true, false},
      {kDlgSaveTaskAs, "ra*", true, false},   {kDlgSaveTaskAs, "ram?", true, false},
      {kDlgSaveTaskAs, "rama", false, false}, {kDlgOpenTask, "rama.kvt", true, true},
      {kDlgOpenTask, "*", true, false},       {kDlgTemplate, "belka.rsz", true, true},
      {kDlgOpenFile, "", true, false},        {kDlgChooseProject, "", true, true},
      {kDlgChooseProject, "*", true, true},   {kDlgChooseProject, "", false, false},
      {kDlgNewProject, "", false, true},      {kDlgNewProject, "Nowa hala", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Template) + " \"" + c.Name + "\" " + (c.ProjectSelected ? "project" : "none"));
    EXPECT_EQ(AcceptsDialogPath(c.Template, c.Name, c.ProjectSelected), c.Accepted);
  }
}

TEST(DialogPath, RefusalsThatSayWhy) {
  const std::string hundred(100, 'a');
  // Each "ż" takes two bytes, so this name has 100 characters in 200 bytes and tells a character
  // limit from a byte limit.
  const std::string hundredPolish = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "ż";
    return s;
  }();
  // A missing project is reported before a bad name: the empty name without a project gives
  // NoProject, not Silent. The limit of 100 characters also holds for a new project, where no
  // selection is needed.
  const struct {
    int Template;
    std::string Name;
    bool ProjectSelected;
    DialogPathRefusal Refusal;
  } cases[] = {
      {kDlgSaveTaskAs, "rama", true, DialogPathRefusal::None},
      {kDlgSaveTaskAs, "", true, DialogPathRefusal::Silent},
      {kDlgSaveTaskAs, "ra*", true, DialogPathRefusal::Silent},
      {kDlgSaveTaskAs, "rama", false, DialogPathRefusal::NoProject},
      {kDlgSaveTaskAs, "", false, DialogPathRefusal::NoProject},
      {kDlgOpenTask, "rama.kvt", false, DialogPathRefusal::NoProject},
      {kDlgChooseProject, "", false, DialogPathRefusal::NoProject},
      {kDlgSaveTaskAs, hundred, true, DialogPathRefusal::None},
      {kDlgSaveTaskAs, hundredPolish, true, DialogPathRefusal::None},  // characters, not bytes
      {kDlgSaveTaskAs, hundred + "b", true, DialogPathRefusal::NameTooLong},
      {kDlgNewProject, hundred + "b", false, DialogPathRefusal::NameTooLong},
      {kDlgNewProject, "", false, DialogPathRefusal::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Template) + " " + std::to_string(c.Name.size()) + " " + (c.ProjectSelected ? "project" : "none"));
    EXPECT_EQ(RefuseDialogPath(c.Template, c.Name, c.ProjectSelected), c.Refusal);
    // Ties the two functions together: no refusal must mean acceptance. For names that are too
    // long the second condition makes the right side false whatever AcceptsDialogPath answers, so
    // its verdict on length is left open.
    EXPECT_EQ(c.Refusal == DialogPathRefusal::None, AcceptsDialogPath(c.Template, c.Name, c.ProjectSelected) &&
                                                        c.Refusal != DialogPathRefusal::NameTooLong);
  }
}

TEST(DialogPath, ListsProjectsAndTheFilesOfTheMask) {
  TempDir dir;
  fs::create_directories(dir / "Projekty" / "hala");
  fs::create_directories(dir / "Projekty" / "Biuro");
  fs::create_directories(dir / "Projekty" / "Żuraw");
  fs::create_directories(dir / "Projekty" / "hala" / "stare.kvt");  // a folder, not a file
  // The upper-case extension tests that the mask ignores case, and "c.kvt.bak" that only the last
  // extension counts.
  for (const char* name : {"b.kvt", "A.KVT", "a.kvs", "c.kvt.bak"})
    std::ofstream(dir / "Projekty" / "hala" / name) << "x";
  // A loose file beside the project folders: it must show up neither as a project nor in the file
  // list for an empty project name.
  std::ofstream(dir / "Projekty" / "luzny.kvt") << "x";
  const std::string folder = Str(dir / "Projekty") + "/";

  EXPECT_EQ(ListProjects(folder), (std::vector<std::string>{"Biuro", "hala", "Żuraw"}));
  EXPECT_EQ(ListFiles({folder, "hala", ".kvt", "*"}), (std::vector<std::string>{"A.KVT", "b.kvt"}));
  // An empty extension lists all files. The order ignores case, since comparing bytes would put
  // "A.KVT" before "a.kvs"; the folder "stare.kvt" stays out.
  EXPECT_EQ(ListFiles({folder, "hala", "", "*"}), (std::vector<std::string>{"a.kvs", "A.KVT", "b.kvt", "c.kvt.bak"}));

  // A project folder that does not exist, or no folder at all: empty lists.
  EXPECT_TRUE(ListFiles({folder, "brak", ".kvt", "*"}).empty());
  EXPECT_TRUE(ListFiles({folder, "", ".kvt", "*"}).empty());
  EXPECT_TRUE(ListProjects(folder + "brak/").empty());
}

TEST(NewProject, MakesTheFolderWithItsRecord) {
  TempDir dir;
  const std::string folder = Str(dir.Path()) + "/";
  EXPECT_EQ(NewProjectName(folder + "Stare/Nowa hala"), "Nowa hala");
  // The 60 characters of the second record field are cut to 40 in the stored record, as reading it
  // back shows.
  ASSERT_EQ(CreateNewProject(folder, "Nowa hala", {"Jan", std::string(60, 'x')}), NewProjectStatus::Created);
  EXPECT_TRUE(fs::is_directory(dir / "Nowa hala"));
  EXPECT_EQ(ReadProjectRecord(dir / "Nowa hala"), (ProjectRecord{"Jan", std::string(40, 'x')}));
}

TEST(NewProject, ExistingFolderIsLeftAlone) {
  TempDir dir;
  const std::string folder = Str(dir.Path()) + "/";
  fs::create_directory(dir / "Hala");
  EXPECT_EQ(CreateNewProject(folder, "Hala", {"Jan", "Hala"}), NewProjectStatus::Exists);
  // The existing folder gets no project record, so creation must stop before anything is written.
  EXPECT_FALSE(fs::exists(dir / "Hala" / kProjectIniName));
  // No name names the projects folder itself, which exists.
  EXPECT_EQ(CreateNewProject(folder, "", {"Jan", "Hala"}), NewProjectStatus::Exists);
  EXPECT_EQ(ProjectExistsText(folder + "Hala"), "Katalog \"" + folder + "Hala\" już istnieje!");
}

TEST(NewProject, FolderThatCannotBeMadeRaisesAnError) {
  TempDir dir;
  // The parent "brak" does not exist and is not created along the way, so the call throws instead
  // of returning a status.
  EXPECT_THROW(static_cast<void>(CreateNewProject(Str(dir / "brak") + "/", "Hala", {})), fs::filesystem_error);
}

}  // namespace
}  // namespace framecalc::kernel
