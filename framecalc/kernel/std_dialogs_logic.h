#pragma once
// What the project file dialogs decide without a window: the four parts of
// the path they work on, the lists they show, when OK may close them, and
// making a new project folder with its record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/kernel/project_ini.h"

namespace framecalc::kernel {

// Dialog templates of the stock dialogs.
inline constexpr int kDlgSaveFileAs = 32511;       // in the resources, not opened
inline constexpr int kDlgOpenFile = 32512;         // a task to copy
inline constexpr int kDlgSaveAsReadOnly = 32513;   // in the resources, not opened
inline constexpr int kDlgInput = 32514;            // the input box
inline constexpr int kDlgTemplate = 32518;         // a template for a new task
inline constexpr int kDlgOpenProjectFile = 32520;  // in the resources, not opened
inline constexpr int kDlgOpenTask = 32522;
inline constexpr int kDlgSaveTaskAs = 32523;
inline constexpr int kDlgChooseProject = 32524;
inline constexpr int kDlgNewProject = 32525;

inline constexpr char kPathSeparator = '/';
// A name of the dialogs holds at most this many characters; the edit takes
// more, so that a longer name is refused with a word instead of being cut.
inline constexpr std::size_t kNameEditLength = 100;
inline constexpr std::size_t kNameEditCapacity = 1000;
inline constexpr std::size_t kDialogNameLength = 255;
// Characters kept of the task's position text.
inline constexpr std::size_t kTaskPositionLength = 40;

struct DialogPath {
  std::string Folder;     // the projects folder, ending in a separator
  std::string Project;    // the selected project, a subfolder of Folder
  std::string Extension;  // of the file mask, with its point (".kvt"); empty when none
  std::string Name;       // the selected or typed file name, or a mask such as "*"
  friend bool operator==(const DialogPath&, const DialogPath&) = default;
};

// Splits folder + project + separator + name + extension. The extension is
// looked for in the last part of the path only.
DialogPath SplitDialogPath(std::string_view path);
// Folder + project + separator + name: the dialog's result and the file the
// preview shows.
std::string ComposeDialogPath(const DialogPath& path);
// Folder + project, the project's own folder.
std::string ProjectFolder(const DialogPath& path);

// The subfolders of `folder`, sorted without regard to letter case; empty
// when the folder does not exist.
std::vector<std::string> ListProjects(const std::string& folder);
// The files of the project whose names end in the extension (any letter
// case), sorted likewise; every file when the extension is empty.
std::vector<std::string> ListFiles(const DialogPath& path);

// Whether OK may close the dialog: a name is needed, without "*" or "?",
// and a selected project, except that "Wybierz projekt" needs no name and
// "Nowy projekt" neither (its new project is the name, made by its caller).
bool AcceptsDialogPath(int templateNumber, std::string_view name, bool projectSelected);

// What OK does with a name and a project selection: accept, stay open
// without a word (an empty name or one with wildcards), or stay open and
// say why (no project chosen, a name beyond kNameEditLength characters).
enum class DialogPathRefusal { None, Silent, NoProject, NameTooLong };
DialogPathRefusal RefuseDialogPath(int templateNumber, std::string_view name, bool projectSelected);
inline constexpr std::uint16_t kTextNoProjectChosen = 60301;  // "Nie wybrano projektu."
inline constexpr std::uint16_t kTextNameTooLong = 60302;      // "Nazwa jest zbyt długa: najwyżej 100 znaków."

// Templates that show a preview when the option PodgladPlikow is on, and
// those whose check box 104 can switch it on again.
bool OffersPreview(int templateNumber);
bool CanSwitchPreviewOn(int templateNumber);
// The record texts can be edited in "Zapisz jako" and "Nowy projekt" only.
bool EditsRecord(int templateNumber);

// The texts of the open task that "Zapisz jako" shows and stores.
struct TaskTexts {
  std::string TaskName;  // CurrentTaskName: shown in the name edit
  std::string Position;  // the task's position text (at most kTaskPositionLength characters stored)
  std::string Comment;   // the task's comment, any length; empty for none
};

// The new project's name in the result of the nested "Nowy projekt" dialog:
// the text after its last separator.
std::string NewProjectName(std::string_view nestedResult);
// The error text for a new project whose folder exists already.
std::string ProjectExistsText(std::string_view projectPath);

enum class NewProjectStatus { Created, Exists };
// Makes folder + name and writes its "projekt.ini" with `record` (texts cut
// to 40 characters). Exists, and nothing is made, when that path exists.
// Throws std::filesystem::filesystem_error when the folder cannot be made.
[[nodiscard]] NewProjectStatus CreateNewProject(const std::string& folder, const std::string& name,
                                              const ProjectRecord& record);

}  // namespace framecalc::kernel
