#pragma once
// The message journal "Komunikaty.log" in the working folder, shared by every
// program of the suite: the latest logged messages, newest first, each with a
// header line "$" + packed DOS date and time in eight upper-case hex digits.
#include <functional>
#include <string>

namespace framecalc::kernel {

inline constexpr const char* kMessageJournalName = "Komunikaty.log";
// Items the journal keeps, counted as lines read plus the new entry as one.
inline constexpr int kMessageJournalMaxItems = 50;

// Supplies the working folder text (the options form's `FolderRoboczy` once
// it exists). Returns the provider it replaces; an empty provider restores
// the default, the current directory.
using WorkingFolderProvider = std::function<std::string()>;
WorkingFolderProvider SetWorkingFolderProvider(WorkingFolderProvider provider);

// The working folder with a trailing '/' added when it lacks one ('\\' also
// counts as a delimiter); an empty text stays empty (the current directory).
std::string WorkingFolder();

// Full path of the journal in the working folder.
std::string MessageJournalPath();

// Adds one entry (UTF-8; line breaks become CR LF) before the others and
// trims the journal. Best effort: false when the file could not be read or
// written, and nothing is thrown. Programs that append at once are
// serialised by a lock on "Komunikaty.log.lock" and the file is replaced
// atomically, so no entry is lost.
[[nodiscard]] bool AppendMessageLog(const std::string& text);

// Journals the application title, CR LF and the text, then shows the box as
// AppMessageBox does, also when the journal could not be written.
int AppMessageBoxLogged(const std::string& text, unsigned flags);

}  // namespace framecalc::kernel
