#pragma once
// The task file "<task>.kvt": the model of one plane frame as a text file a
// person can read (code page 1250, CR LF, a Polish title line and a column
// header for every section, values in fixed columns). The reader does not
// rely on the columns: it finds each section by a marker character and reads
// numbers as blank-separated tokens; the version line at the top switches the
// older layouts on and off. Only the rows of the relation table are read
// character by character.
//
// Sections and results are not in this file (".kvs", ".kvw", ".kvk").
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framecalc/model/model_tables.h"

namespace framecalc::model {

inline constexpr const char* kTaskFileExtension = ".kvt";

// A file without a version line counts as this version.
inline constexpr std::uint16_t kTaskFileVersionNone = 245;

// String-table entries of the task file.
inline constexpr std::uint16_t kTextNoFile = 2;             // "Brak zbioru: "
inline constexpr std::uint16_t kTextNoSpaceForTask = 60405;  // "Brak miejsca na dysku. Zadanie nie zostało zapisane w: "
inline constexpr std::uint16_t kTextWriteProtected = 60406;  // "Folder jest chroniony przed zapisem. Zadanie nie zostało zapisane w: "
inline constexpr std::uint16_t kTextBadDataFolder = 79;     // "Zła droga dostępu do katalogu danych."
inline constexpr std::uint16_t kTextGroupPermanent = 220;   // "Stałe"
inline constexpr std::uint16_t kTextGroupVariable = 221;    // "Zmienne"
inline constexpr std::uint16_t kTextGroupAccidental = 222;  // "Wyjątkowe"
inline constexpr std::uint16_t kTextBadSupportKind = 224;   // "Zły rodzaj podpory."
inline constexpr std::uint16_t kTextBadLoadKind = 225;      // "Zły rodzaj obciążenia."
inline constexpr std::uint16_t kTextNodesTitle = 228;       // "WĘZŁY:     nw="
inline constexpr std::uint16_t kTextBarsTitle = 229;        // "PRĘTY:     np="
inline constexpr std::uint16_t kTextBarsHeader = 230;
inline constexpr std::uint16_t kTextSettlementsOn = 231;   // "Uwzględnione"
inline constexpr std::uint16_t kTextSettlementsOff = 232;  // "NIEuwzględnione"
inline constexpr std::uint16_t kTextSupportsTitle = 233;   // "PODPORY:           Osiadania - "
inline constexpr std::uint16_t kTextSupportsHeader = 234;
inline constexpr std::uint16_t kTextSelfWeightOn = 235;   // "Uwzględniony"
inline constexpr std::uint16_t kTextSelfWeightOff = 236;  // "NIEuwzględniony"
inline constexpr std::uint16_t kTextLoadsTitle = 237;     // "OBCIĄŻENIA:         Ciężar wł. - "
inline constexpr std::uint16_t kTextActiveGroups = 238;   // "    Aktywne: "
inline constexpr std::uint16_t kTextLoadsHeader = 239;
inline constexpr std::uint16_t kTextRelationsTitle = 240;
inline constexpr std::uint16_t kTextCriteriaTitle = 241;     // "KRYTERIA KOMBINATORYKI:"
inline constexpr std::uint16_t kTextReadCaption = 242;       // "Czytanie danych"
inline constexpr std::uint16_t kTextWriteCaption = 243;      // "Zapis danych"
inline constexpr std::uint16_t kTextVersion = 244;           // "Wersja: "
inline constexpr std::uint16_t kTextTaskSchemeScale = 245;   // "Skala schematu: "
inline constexpr std::uint16_t kTextDrawingScale = 246;      // "Skala rysunku:  "
inline constexpr std::uint16_t kTextPrintSchemeScale = 254;  // "Skala schematu wydruku: "
inline constexpr std::uint16_t kTextCreationDate = 334;      // "Data utworzenia: "
inline constexpr std::uint16_t kTextComment = 336;           // "Komentarz: "
// A file that cannot be read in full: text + file name + text + line number.
inline constexpr std::uint16_t kTextReadError = 60403;      // "Błąd danych w pliku "
inline constexpr std::uint16_t kTextReadErrorLine = 60404;  // ", wiersz "

// Characters of the creation date text.
inline constexpr std::size_t kCreationDateLength = 30;

// The task's header.
struct TMetryka {
  std::string CreationDate;     // at most kCreationDateLength characters
  std::string Position;         // the "Pos: " line
  std::string Comment;          // any length, line ends kept as they are
  std::uint32_t TimeStamp = 0;  // the file's packed date and time when it was read
  bool operator==(const TMetryka&) const = default;
};

// What the task keeps beside the model tables: the header, the scales and
// the two save flags. One process-wide object.
struct TTaskState {
  TMetryka Metryka;
  double PrintSchemeScale = 1.0;
  double TaskSchemeScale = 1.0;
  std::uint8_t TaskSaved = 1;             // no change since the task was read or written
  std::uint8_t EmergencyCopyCurrent = 0;  // the emergency copy holds the current model
};

TTaskState& TaskState();
// Back to the start-up values (for tests).
void ResetTaskState();

// The comment to store after the user saw `asRead` in an edit that hands
// line breaks back as LF (`edited`). A comment whose text did not change
// keeps the bytes it was read with, so saving an untouched task changes no
// byte; a changed one gets CR LF line breaks, as the file's lines have.
std::string CommentAfterEdit(const std::string& asRead, const std::string& edited);

// A task file that cannot be read in full: the reason and the 1-based line
// where the reader stood.
class TaskFileError : public std::runtime_error {
 public:
  TaskFileError(const std::string& what, int line, std::uint16_t limitText = 0)
      : std::runtime_error(what), line_(line), limitText_(limitText) {}
  int Line() const { return line_; }
  // Text 161 or 160 when the file holds more nodes or bars than the tables
  // take; 0 for a malformed file.
  std::uint16_t LimitText() const { return limitText_; }

 private:
  int line_;
  std::uint16_t limitText_;
};

// Everything a task file holds, read apart from the process-wide model.
struct TaskFileContent {
  std::uint16_t Version = kTaskFileVersionNone;
  TMetryka Metryka;
  double PrintSchemeScale = 1.0;
  double TaskSchemeScale = 1.0;
  bool HasDrawingScale = false;  // files from version 251 on
  double DrawingScale = 1.0;     // the options' SkalaSchematu
  // Fresh tables holding the nodes, supports, bars, loads, load groups,
  // relations, group sets, flags and criteria of the file.
  std::unique_ptr<TModelTables> Tables;
  std::string GeneratorText;      // UTF-8, within the generator text's bound
  bool GeneratorTextCut = false;  // the file's tail was longer than the bound
  bool HasLinkedLoads = false;    // some load is bound to the load schedule
  // A bar or support is on a node that no node line gave, or that two gave
  // (a node line numbered past the count or twice): the line to name, the
  // odd node line where there is one; 0 when the nodes are sound.
  int NodeLinesFaultLine = 0;
};

// The file's bytes for the model `m`, the task state `task`, the drawing
// scale and the generator text, written at version `version`.
std::string EncodeTaskFile(const TModelTables& m, const TTaskState& task, double drawingScale,
                           std::string_view generatorText, std::uint16_t version);
// The file's bytes for the process-wide model, task state, options and
// generator text at ProgramVersion.
std::string EncodeTaskFile();

// Reads a whole file's bytes. A wrong support letter or load code is shown
// (caption 242, text 224 or 225) and its line skipped. Throws TaskFileError
// for a file that cannot be read in full.
TaskFileContent DecodeTaskFile(std::string_view bytes);

// name + ".kvt".
std::string TaskFilePath(const std::string& name);

// Writes name + ".kvt" (name is the task's path without extension), replacing
// the file; sets TaskSaved. False when the file cannot be written: error box
// captioned 243 with text 79.
[[nodiscard]] bool WriteTaskFile(const std::string& name);

// Reads name + ".kvt" into the model, replacing it, and only when the whole
// file was read; a failure leaves the model, the header, the options and the
// generator text as they were and shows why: text 2 + name for a missing
// file, text 161 or 160 past the tables' capacity, text 60403 + file + 60404
// + line for a malformed file (caption 242 each). A tail longer than the
// generator text's bound is cut with a warning. Returns false when failed.
[[nodiscard]] bool ReadTaskFile(const std::string& name);

// Refreshes the loads bound to the project's load schedule (given the task's
// folder with a trailing separator) and says whether any load changed. The
// reader calls it when it is installed and the task has bound loads; without
// it (no load-schedule library) bound loads stay as read.
using LinkedLoadsRefresh = std::function<bool(const std::string& projectFolder)>;
LinkedLoadsRefresh SetLinkedLoadsRefresh(LinkedLoadsRefresh refresh);

}  // namespace framecalc::model
