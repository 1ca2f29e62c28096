#pragma once
// Structure templates ".rsz": a task text file with two more sections at its
// end, "WYMIARY:" (named dimensions, each measured between two nodes) and
// "FORMULY:" (each node's coordinates as formulas over those names). The
// structure generator reads a template into the template tables, lets the
// user change the dimensions and moves the result into the model.
//
// The dimension and formula text travels as the task's generator text
// (generator_text.h): the reader copies the file's tail into it,
// ParseTemplateText turns it into the two lists and BuildTemplateText writes
// the lists back into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/model/formula.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"

namespace framecalc::model {

// Texts of the string table (the writer's failure uses the task file's 79 and 243).
inline constexpr std::uint16_t kTextDimensionsTitle = 2202;   // "WYMIARY:"
inline constexpr std::uint16_t kTextFormulasTitle = 2203;     // "FORMULY:"
inline constexpr std::uint16_t kTextTemplateReadError = 2204; // "Błąd odczytu pliku szablonu"

inline constexpr const char* kTemplateFileExtension = ".rsz";
// Longest dimension name, characters.
inline constexpr std::size_t kDimensionNameLength = 4;

// One named dimension.
struct TWymiar {
  char Kind = 'X';  // 'X' difference of x, 'Y' difference of y
  std::uint8_t Node1 = 0;
  std::uint8_t Node2 = 0;
  std::uint8_t RefNode = 0;  // places the dimension line: its y for 'X', its x for 'Y'
  std::int8_t Offset = 0;    // of the dimension line, in steps of 1.2 label heights
  std::string Name;          // at most 4 characters
  std::string Range;         // "<smallest>,<largest>", two formulas
  double Value = 0;          // metres; the sign is the dimension's direction
  std::int32_t LabelX = 0;   // where the preview drew the name label
  std::int32_t LabelY = 0;
  bool operator==(const TWymiar&) const = default;
};

// The formulas of one node's coordinates (metres).
struct TWxy {
  std::uint8_t Node = 0;
  std::string FormulaX;
  std::string FormulaY;
  bool operator==(const TWxy&) const = default;
};

// The template tables. Node n is record n (1-based) of TemplateNodeTable.
// While the generator edits an existing structure the two tables are the
// model's own (UseModelTables); otherwise they are the template's.
struct TTemplateTables {
  TNodeTable* TemplateNodeTable = nullptr;
  TBarTable* TemplateBarTable = nullptr;
  int TemplateNodeCount = 0;
  int TemplateBarCount = 0;
  TMetryka TemplateHeader;  // its time stamp stays 0; an empty comment is none
  // Order matters: the dialog's list order and the order in which names are
  // replaced in formulas.
  std::vector<TWymiar> TemplateDimensions;
  std::vector<TWxy> TemplateFormulas;
  std::uint8_t TemplateSectionCount = 0;

  // Record n of the tables; std::out_of_range outside the capacity or
  // without tables.
  TWezelRec& Node(int n);
  TPretRec& Bar(int n);
  bool HasTables() const { return TemplateNodeTable != nullptr && TemplateBarTable != nullptr; }
  bool UsesModelTables() const;

  // Fresh empty tables of the template's own (the old ones released first).
  void AllocateTables();
  // The model's NodeTable and BarTable become the template tables, their
  // counts copied.
  void UseModelTables();
  // Releases the template's own tables (bars with their loads, supports,
  // comment) or lets go of the model's; both counts become 0.
  void ReleaseTables();

 private:
  std::unique_ptr<TNodeTable> ownNodes_;
  std::unique_ptr<TBarTable> ownBars_;
};

// The process-wide template tables.
TTemplateTables& TemplateTables();
// Back to the start-up state (for tests).
void ResetTemplateTables();

// Reads a template file (name with its extension) into fresh template
// tables and its dimension and formula lines into the generator text, and
// sets the model's NodeRecordCount to the template's node count. False
// when the file cannot be opened or read: more than 1000 nodes,
// none at all, 157 bars or more, the file ending early, a word where a
// number belongs, a node number outside the table; the tables are then
// released and both counts are 0. `error`, when given, receives the file,
// line and reason. A tail longer than the generator text holds is cut after
// its last whole line and the user is told.
[[nodiscard]] bool ReadTemplateFile(const std::string& fileName, std::string* error = nullptr);

// Parses the generator text into TemplateDimensions and TemplateFormulas and
// measures every dimension on `nodes`. Does nothing when the text does not
// begin with 'W'. A dimension line that cannot be taken (a field missing,
// a node outside 1..255, an offset outside -128..127, no range) or a
// formula line with a node above 255 is passed over; the result is then
// false and `error` names the first such line.
[[nodiscard]] bool ParseTemplateText(const TNodeTable& nodes, std::string* error = nullptr);

// Every dimension's Value := |c(Node1) - c(Node2)| * sign(Value) on the
// template node table.
void RemeasureDimensions();

// Rewrites the generator text from the two lists. A field as wide as its
// column keeps one blank before it, so every line parses back. Returns true
// when the text had to be cut (after its last whole line) to the generator
// text's bound; the user is then told, naming `source` (the template's name).
bool BuildTemplateText(const std::string& source = "");

// Releases the loads and results of template bar n, moves the bars after it
// down by one and decreases TemplateBarCount.
void DeleteTemplateBar(int n);

// Distance between template nodes a and b.
double TemplateNodeDistance(int a, int b);

// The dimensions as the formula evaluator takes them, in list order.
std::vector<FormulaDimension> TemplateFormulaDimensions();

// Writes a template file named `fileName` as given: the task text of the
// template tables (with the task's header and scales and the model's load
// groups, relation table and criteria), then the dimension and formula
// lines. When the file cannot be written: error box (text 79, caption 243)
// and false.
[[nodiscard]] bool SaveTemplate(const std::string& fileName);

}  // namespace framecalc::model
