/*
 * Holds the decisions of the file and project dialogs, apart from their widgets. A path is split
 * into folder, project, name and extension; folder and project then select the directory to list,
 * and the extension filters its files. RefuseDialogPath builds on AcceptsDialogPath to tell why a
 * name is turned down. No state is kept between calls, so each listing reads the disk again.
 */
#include "framecalc/kernel/std_dialogs_logic.h"

#include <algorithm>
#include <filesystem>

#include "framecalc/kernel/string_routines.h"

namespace fs = std::filesystem;

namespace framecalc::kernel {
namespace {

// Going through u8string makes the path read the bytes as UTF-8 rather than in the platform's
// narrow encoding.
fs::path FsPath(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8Name(const fs::path& p) {
  const std::u8string s = p.filename().u8string();
  return std::string(s.begin(), s.end());
}

// Names that differ only in letter case fall back to a plain comparison, so their order doesn't
// depend on how the directory returned them.
void SortNoCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = UpperStr(a), ub = UpperStr(b);
    return ua != ub ? ua < ub : a < b;
  });
}

// An empty tail matches every text, so ListFiles with no extension lists all regular files.
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && UpperStr(text.substr(text.size() - tail.size())) == UpperStr(tail);
}

}  // namespace

// With "/" as separator, "a/b/c.txt" gives Folder "a/", Project "b", Name "c" and Extension
// ".txt". Folder keeps its trailing separator because ProjectFolder and ComposeDialogPath join it
// to Project directly.
DialogPath SplitDialogPath(std::string_view path) {
  DialogPath parts;
  std::string_view rest = path;
  const auto lastSep = rest.rfind(kPathSeparator);
  const auto dot = rest.rfind('.');
  // A dot before the last separator belongs to a folder name and starts no extension.
  if (dot != std::string_view::npos && (lastSep == std::string_view::npos || dot > lastSep)) {
    parts.Extension = rest.substr(dot);
    rest = rest.substr(0, dot);
  }
  if (lastSep == std::string_view::npos) {
    parts.Name = rest;
    return parts;
  }
  parts.Name = rest.substr(lastSep + 1);
  rest = rest.substr(0, lastSep);
  const auto projectSep = rest.rfind(kPathSeparator);
  if (projectSep == std::string_view::npos) {
    parts.Project = rest;
  } else {
    parts.Project = rest.substr(projectSep + 1);
    parts.Folder = rest.substr(0, projectSep + 1);
  }
  return parts;
}

// The extension is left out, so splitting and composing a path doesn't give it back whole.
std::string ComposeDialogPath(const DialogPath& path) {
  return path.Folder + path.Project + kPathSeparator + path.Name;
}

std::string ProjectFolder(const DialogPath& path) { return path.Folder + path.Project; }

std::vector<std::string> ListProjects(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that can't be opened gives an empty list, and an error on the way ends the loop with
  // the names found so far.
  for (fs::directory_iterator it(FsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError)) names.push_back(Utf8Name(it->path()));
  }
  SortNoCase(names);
  return names;
}

std::vector<std::string> ListFiles(const DialogPath& path) {
  std::vector<std::string> names;
  if (path.Project.empty()) return names;
  std::error_code ec;
  for (fs::directory_iterator it(FsPath(ProjectFolder(path)), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = Utf8Name(it->path());
    if (EndsWithNoCase(name, path.Extension)) names.push_back(name);
  }
  SortNoCase(names);
  return names;
}

// The order matters: a new project needs no selection, and choosing a project needs a selection
// but no name. The other dialogs need both, and a name without wildcards.
bool AcceptsDialogPath(int templateNumber, std::string_view name, bool projectSelected) {
  if (templateNumber == kDlgNewProject) return true;
  if (!projectSelected) return false;
  if (templateNumber == kDlgChooseProject) return true;
  return !name.empty() && name.find_first_of("*?") == std::string_view::npos;
}

// Length is tested first, so an overlong name is reported even when no project is selected. Silent
// remains for an empty name or one with wildcards.
DialogPathRefusal RefuseDialogPath(int templateNumber, std::string_view name, bool projectSelected) {
  // Characters, not bytes: the names are UTF-8.
  const auto characters = static_cast<std::size_t>(
      std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (templateNumber != kDlgChooseProject && characters > kNameEditLength) return DialogPathRefusal::NameTooLong;
  if (AcceptsDialogPath(templateNumber, name, projectSelected)) return DialogPathRefusal::None;
  if (!projectSelected && templateNumber != kDlgNewProject) return DialogPathRefusal::NoProject;
  return DialogPathRefusal::Silent;
}

bool OffersPreview(int templateNumber) {
  return templateNumber == kDlgOpenFile || templateNumber == kDlgTemplate || templateNumber == kDlgOpenTask;
}

bool CanSwitchPreviewOn(int templateNumber) { return templateNumber == kDlgTemplate || templateNumber == kDlgOpenTask; }

bool EditsRecord(int templateNumber) { return templateNumber == kDlgSaveTaskAs || templateNumber == kDlgNewProject; }

// A result ending in a separator gives an empty name, which CreateNewProject answers with Exists.
std::string NewProjectName(std::string_view nestedResult) {
  const auto sep = nestedResult.rfind(kPathSeparator);
  return std::string(sep == std::string_view::npos ? nestedResult : nestedResult.substr(sep + 1));
}

std::string ProjectExistsText(std::string_view projectPath) {
  return "Katalog \"" + std::string(projectPath) + "\" już istnieje!";
}

NewProjectStatus CreateNewProject(const std::string& folder, const std::string& name, const ProjectRecord& record) {
  const fs::path project = FsPath(folder + name);
  std::error_code ec;
  // An empty name would address the parent folder itself, so it is refused like an existing
  // project.
  if (fs::exists(project, ec) || name.empty()) return NewProjectStatus::Exists;
  fs::create_directory(project);  // throws on failure
  // The folder is the project; without its record it opens with an empty one.
  static_cast<void>(WriteProjectRecord(project, record));
  return NewProjectStatus::Created;
}

}  // namespace framecalc::kernel
