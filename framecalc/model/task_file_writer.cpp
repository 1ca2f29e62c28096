/*
 * Turns the model tables into the text of a task file and puts that text on disk. The
 * EncodeTaskFile that takes arguments appends header, nodes, bars, supports, loads, group
 * relations, criteria and the generator's tail to one string, in that order; the one without
 * arguments feeds it the program's current state. WriteTaskFile sends those bytes to a temporary
 * file and renames it over the target, so a failed write does not touch the file that was there.
 * The helpers in front of them set the width and precision of the columns and keep angles and
 * springs exact for reading back.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/text_cursor.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/load_kind_table.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/task_file_format.h"
#include "framecalc/model/text_columns.h"

namespace framecalc::model {
namespace {

// The output stream is opened in binary mode, so these two bytes reach the disk as they stand.
constexpr const char* kCrLf = "\r\n";

// ---------------------------------------------------------------- writing

char RelationChar(std::uint8_t code, bool diagonal) {
  // Codes 0 and 1 have a capital letter of their own for the diagonal cell, where a group meets
  // itself. Codes 2 and 3 look the same in both places, and a code outside 0 to 3 becomes a dot.
  switch (code) {
    case 0:
      return diagonal ? 'A' : 'a';
    case 1:
      return diagonal ? 'D' : 'p';
    case 2:
      return '<';
    case 3:
      return '^';
    default:
      return '.';
  }
}

// The value columns of a load: each field its kind uses in its format, a
// field it does not use as blanks of the same width.
std::string LoadValues(const TObcPretaRec& load) {
  const TLoadKindInfo* kind = FindLoadKind(load.Kind);
  // A kind missing from the table gives no value columns, not even blanks, so its line is shorter
  // than the others.
  if (!kind) return "";
  struct Column {
    LoadField Field;
    double Value;
    int Width;
    int Decimals;
  };
  const Column columns[] = {{LoadField::Angle, load.Angle, 7, 2},
                            {LoadField::Ao, load.Ao, 12, 5},
                            {LoadField::Bo, load.Bo, 12, 5},
                            {LoadField::P1, load.P1, 12, 4},
                            {LoadField::P2, load.P2, 12, 4}};
  std::string text;
  for (const Column& c : columns) {
    // The blanks are one more than the width because a printed value has a separator before it:
    // the angle takes 1 + 7 = 8 characters whether it is used or not.
    text += kind->UsesField(c.Field) ? " " + ColumnFixed(c.Value, c.Width, c.Decimals) : ColumnBlank(c.Width + 1);
  }
  return text;
}

// A field that widened to fill its column keeps one blank before it, so the
// reader's tokens stay apart.
std::string Separated(std::string text) {
  // The test for an empty text comes first because front() needs a character; an empty text
  // becomes a single blank.
  if (text.empty() || text.front() != ' ') text.insert(0, 1, ' ');
  return text;
}

// FI is held in radians and written in degrees: the text is one that the
// reader's conversion turns back into the same radians, the F(10.4) text
// whenever that one does.
std::string RotationColumn(double fi) {
  const double degrees = fi * 180.0 / kernel::kPi;
  const auto readsBack = [fi](const std::string& text) {
    double back = 0;
    // Trims, parses, multiplies by pi and then divides by 180, in that order, since another order
    // could round differently. The comparison is exact: one bit of difference means that the text
    // does not read back.
    return kernel::ParseRealToken(kernel::TrimFieldBlanks(text), back) && back * kernel::kPi / 180.0 == fi;
  };
  const std::string column = ColumnFixed(degrees, 10, 4);
  // An angle that is not finite has no neighbours to search, so it leaves here with the plain
  // column text.
  if (!std::isfinite(degrees) || readsBack(column)) return column;
  std::string text = ColumnFixedExact(degrees, 10, 4);
  if (readsBack(text)) return text;
  // The conversion is not one to one: a neighbour of the degrees may be the one.
  double up = degrees;
  double down = degrees;
  // Walks outward one representable double at a time, at most 16 steps each way, trying the upper
  // neighbour first. If none converts back, the text of the computed degrees is used after all.
  for (int step = 0; step < 16; ++step) {
    up = std::nextafter(up, std::numeric_limits<double>::infinity());
    down = std::nextafter(down, -std::numeric_limits<double>::infinity());
    for (const double candidate : {up, down}) {
      const std::string near = ColumnFixedExact(candidate, 10, 4);
      if (readsBack(near)) return near;
    }
  }
  return text;
}

// Angles and springs are written so that they read back as they are: the
// columns keep their width while the value fits them.
std::string SupportLine(int node, const TPodporaRec& s) {
  static constexpr char kLetters[] = {'B', 'F', 'E', 'G'};
  // Kinds 0 to 3 index the letters, so the order of the array must follow the kind numbers. The
  // bound keeps a higher kind from reading past the array and gives it an underscore.
  const char letter = s.Kind < 4 ? kLetters[s.Kind] : '_';
  std::string line(1, letter);
  // The exact text of the angle may outgrow its 8 characters; Separated then keeps it from running
  // into the node number.
  line += ColumnInt(node, 12) + Separated(ColumnFixedExact(s.Angle, 8, 0)) + "   ";
  const std::string fi = RotationColumn(s.FI);
  auto spring = [](double v) { return ColumnExpExact(v, 10); };
  auto shift = [](double v) { return ColumnFixedExact(v, 10, 4); };
  // The cases fill the same slots, three for springs and then the displacements. A slot that the
  // kind lacks gets 11 blanks, a separator and the 10 characters of a value, so a roller writes
  // Do, two blank slots and Wo.
  switch (s.Kind) {
    case kSupportRoller:
      line += spring(s.Do) + ColumnBlank(11) + ColumnBlank(11) + " " + shift(s.Wo);
      break;
    case kSupportPin:
      line += spring(s.Dx) + " " + spring(s.Dy) + ColumnBlank(11) + " " + shift(s.Wx) + " " + shift(s.Wy);
      break;
    case kSupportFixed:
      line += spring(s.Dx) + " " + spring(s.Dy) + " " + spring(s.DFi) + " " + shift(s.Wx) + " " + shift(s.Wy) + " " +
              fi;
      break;
    case kSupportSlidingClamp:
      line +=
          spring(s.Do) + ColumnBlank(11) + " " + spring(s.DFi) + " " + shift(s.Wo) + ColumnBlank(11) + " " + fi;
      break;
    default:
      break;
  }
  return line;
}

std::uint16_t GroupKindText(std::uint8_t kind) {
  // A kind that is neither permanent nor accidental is labelled variable, so no group is left
  // without a label.
  if (kind == kGroupPermanent) return kTextGroupPermanent;
  if (kind == kGroupAccidental) return kTextGroupAccidental;
  return kTextGroupVariable;
}

}  // namespace

std::string EncodeTaskFile(const TModelTables& m, const TTaskState& task, double drawingScale,
                           std::string_view generatorText, std::uint16_t version) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += kCrLf;
  };

  // Header.
  line(FileText(kTextVersion) + ColumnInt(version));
  line(FileText(kTextCreationDate) + Cp(task.Metryka.CreationDate));
  line("Pos: " + Cp(task.Metryka.Position));
  const std::string comment = Cp(task.Metryka.Comment);
  // The length counts the bytes of the very string written below it. With length 0 the comment
  // line is left out altogether.
  line(FileText(kTextComment) + ColumnInt(static_cast<std::int64_t>(comment.size())));
  if (!comment.empty()) line(comment);
  line("");
  line(FileText(kTextPrintSchemeScale) + ColumnFixed(task.PrintSchemeScale, 0, 3));
  line(FileText(kTextTaskSchemeScale) + ColumnFixed(task.TaskSchemeScale, 0, 1));
  line(FileText(kTextDrawingScale) + ColumnFixed(drawingScale, 0, 3));
  line("");

  // Nodes, the structure's lower left extent at 0,0.
  const int nw = m.NodeCount;
  line(FileText(kTextNodesTitle) + ColumnInt(nw));
  // Up to 11 nodes stand in one column, 12 or more in four columns side by side.
  const int columns = nw < 12 ? 1 : 4;
  std::string header;
  for (int c = 0; c < columns; ++c) header += "nr:     X:        Y:         ";
  line(header);
  double xmin = 0;
  double ymin = 0;
  for (int k = 1; k <= nw; ++k) {
    const TWezelRec& node = m.Node(k);
    // The first node seeds both minima. Starting from the zeros above would leave a structure that
    // lies wholly at positive coordinates where it is.
    xmin = k == 1 ? node.X : std::min(xmin, node.X);
    ymin = k == 1 ? node.Y : std::min(ymin, node.Y);
  }
  // Rounds up so that four columns hold all nodes: 13 nodes need (13 + 3) / 4 = 4 rows.
  const int rows = columns == 1 ? nw : (nw + 3) / 4;
  for (int r = 1; r <= rows; ++r) {
    std::string text;
    for (int c = 1; c <= columns; ++c) {
      // Numbers run down the columns, not across. With 13 nodes in 4 rows, row 1 holds 1, 5, 9 and
      // 13, and row 2 holds 2, 6 and 10, since 14 is past the end.
      const int k = (c - 1) * rows + r;
      if (k > nw) continue;
      const TWezelRec& node = m.Node(k);
      text += ColumnInt(k, 3) + "  " + ColumnFixed(node.X - xmin, 8, 3) + "  " + ColumnFixed(node.Y - ymin, 8, 3) +
              "      ";
    }
    line(text);
  }
  line("");

  // Bars.
  line(FileText(kTextBarsTitle) + ColumnInt(m.BarCount));
  line(FileText(kTextBarsHeader));
  for (int i = 1; i <= m.BarCount; ++i) {
    const TPretRec& bar = m.Bar(i);
    line(ColumnInt(i, 3) + "   " + ColumnInt(bar.NodeA, 3) + "   " + ColumnInt(bar.NodeB, 3) + "   " +
         ColumnInt(bar.Release, 3) + "     " + ColumnInt(bar.SectionA, 2) + " " + ColumnInt(bar.SectionB, 2) + "     " +
         ColumnFixed(bar.BowImperfection, 9, 6) + "   " + ColumnFixed(bar.SwayImperfection, 9, 6) + "   " +
         ColumnFixed(bar.EJReduction, 8, 3));
  }
  line("");

  // Supports.
  line(FileText(kTextSupportsTitle) + FileText(m.Settlements ? kTextSettlementsOn : kTextSettlementsOff));
  line(FileText(kTextSupportsHeader));
  for (int k = 1; k <= nw; ++k) {
    if (m.Node(k).Support) line(SupportLine(k, *m.Node(k).Support));
  }
  line("");

  // Loads.
  std::string active;
  for (int i = 1; i <= m.GroupCount; ++i) {
    const char letter = m.Group(i).Letter;
    if (!GroupSetHas(m.ActiveGroups, letter)) continue;
    // An active group that is also in the minimum factor set is listed in lower case, B as b. The
    // arithmetic needs the letters to be capitals.
    active += GroupSetHas(m.MinFactorGroups, letter) ? static_cast<char>(letter - 'A' + 'a') : letter;
  }
  line(FileText(kTextLoadsTitle) + FileText(m.SelfWeight ? kTextSelfWeightOn : kTextSelfWeightOff) + FileText(kTextActiveGroups) +
       active);
  line(FileText(kTextLoadsHeader));
  for (int i = 1; i <= m.BarCount; ++i) {
    for (const TObcPretaRec& load : m.Bar(i).Loads) {
      const TLoadKindInfo* kind = FindLoadKind(load.Kind);
      // A load of unknown kind still gets its line, marked with a question mark, and its group and
      // schedule entries are written as usual.
      std::string text = (kind ? std::string(kind->Code, 2) : std::string("? ")) + ColumnInt(i, 10) +
                         LoadValues(load) + ColumnBlank(10) + load.Group + Separated(ColumnInt(load.Option, 3)) + " " + ColumnInt(load.ScheduleEntry.Id(0)) + "  " +
                         ColumnInt(load.ScheduleEntry.Id(1)) + " " + ColumnInt(load.ScheduleEntry.Id(2));
      for (double f : load.ScheduleFactors) text += "  " + ColumnFixed(f, 12, 5);
      line(text);
    }
  }
  line("");

  // Load groups and their relations (upper triangle).
  const int groups = m.GroupCount;
  line(FileText(kTextRelationsTitle) + ColumnFixed(m.SelfWeightFactor, 5, 2));
  std::string letters = "   ";
  for (int i = 1; i <= groups; ++i) letters += std::string(1, m.Group(i).Letter) + " ";
  line(letters);
  for (int i = 1; i <= groups; ++i) {
    const TGrupaObcRec& g = m.Group(i);
    std::string text(1, g.Letter);
    // Row i is indented so that its diagonal character stands under letter i of the heading. For i
    // = 1 the row's letter and 2 blanks fill places 0 to 2, and the character lands in place 3,
    // right after the heading's three blanks.
    text += ColumnBlank(2 * i);
    for (int j = i; j <= groups; ++j) text += std::string(1, RelationChar(m.Relation(i, j), j == i)) + " ";
    std::string kind = FileText(GroupKindText(g.Kind));
    // Short labels are padded to 10 characters; a longer one is kept whole and pushes the rest of
    // its line to the right.
    if (kind.size() < 10) kind.append(10 - kind.size(), ' ');
    text += " " + kind + " " + ColumnInt(g.Rank, 2) + " " + ColumnFixed(g.GammaMax, 6, 3) + " " +
            ColumnFixed(g.GammaMin, 6, 3) + " " + ColumnFixed(g.LongTermFactor, 6, 3) + " " + kGroupNameDelimiter +
            Cp(g.Name);
    line(text);
  }

  // Combination criteria.
  line(FileText(kTextCriteriaTitle));
  // A criterion takes three lines, the star and its two texts, even when a text is empty.
  for (const LogKombRec& criterion : m.CombinationCriteria) {
    line("*");
    line(Cp(criterion.Always));
    line(Cp(criterion.Optional));
  }
  line("");

  // The generator's tail carries its own line ends.
  out += Cp(generatorText);
  return out;
}

std::string EncodeTaskFile() {
  return EncodeTaskFile(Model(), TaskState(), kernel::Parametry2D().SkalaSchematu, GeneratorText(),
                        kernel::Program().ProgramVersion);
}

bool WriteTaskFile(const std::string& name) {
  const std::filesystem::path path = TaskFilePath(name);
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  // The text is complete before the file is opened, so an exception during encoding leaves no
  // temporary file behind.
  const std::string bytes = EncodeTaskFile();
  bool written = false;
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) {
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing flushes what is still buffered, so a failure at that late moment also shows in the
      // state read next.
      file.close();
      written = static_cast<bool>(file);
    }
  }
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  // Failed writing and failed renaming meet here. When the rename was skipped error is still
  // clear, hence the two tests. The removal reuses error, and its own outcome is not looked at.
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    kernel::ShowMessageBox(kernel::ResText(kTextWriteCaption), kernel::ResText(kTextBadDataFolder),
                           kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  // Set last, so the task counts as saved once the new file stands under its real name.
  TaskState().TaskSaved = 1;
  return true;
}

}  // namespace framecalc::model
